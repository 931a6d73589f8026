// The core runs without widgets, printer support or the print system: none of them is loaded into a
// program that links the core alone.
#include <gtest/gtest.h>

#include <link.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> loadedObjects() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name ? info->dlpi_name : "");
            return 0;
        },
        &names);
    return names;
}

bool loaded(const std::vector<std::string>& objects, std::string_view library) {
    return std::any_of(objects.begin(), objects.end(), [&](const std::string& path) {
        const std::string_view file = std::string_view(path).substr(path.rfind('/') + 1);
        return file.starts_with(library);
    });
}

TEST(CoreLinks, NoWidgetsPrinterSupportOrPrintSystem) {
    const std::vector<std::string> objects = loadedObjects();
    // The core's own Qt libraries must show, or the listing sees nothing and proves nothing.
    ASSERT_TRUE(loaded(objects, "libQt6Core.so"));
    ASSERT_TRUE(loaded(objects, "libQt6Gui.so"));
    for (const char* library : {"libQt6Widgets.so", "libQt6PrintSupport.so", "libcups.so"})
        EXPECT_FALSE(loaded(objects, library)) << library << " is loaded";
}

} // namespace
