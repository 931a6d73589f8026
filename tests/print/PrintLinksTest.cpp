// The print layer has no widget code of its own. Qt's printer support library itself needs the widgets
// library, so it is loaded anyway; what this program can answer for is that print's code neither includes
// a widget header nor uses a widget symbol: linked alone with only the libraries it uses recorded, it does
// not record the widgets library.
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The libraries the program itself records as needed (not those they need in turn).
std::vector<std::string> programNeeds() {
    std::vector<std::string> needs;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            // The program comes first.
            const ElfW(Dyn)* dynamic = nullptr;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
                    dynamic =
                        reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
            if (!dynamic) return 1;
            ElfW(Addr) strings = 0;
            for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d)
                if (d->d_tag == DT_STRTAB) strings = d->d_un.d_ptr;
            // The loader relocates the entry in place on most systems; an unrelocated one is an offset.
            if (strings < info->dlpi_addr) strings += info->dlpi_addr;
            for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d)
                if (d->d_tag == DT_NEEDED)
                    static_cast<std::vector<std::string>*>(out)->emplace_back(
                        reinterpret_cast<const char*>(strings + d->d_un.d_val));
            return 1;
        },
        &needs);
    return needs;
}

bool needs(const std::vector<std::string>& libraries, const std::string& prefix) {
    for (const std::string& library : libraries)
        if (library.starts_with(prefix)) return true;
    return false;
}

TEST(PrintLinks, UsesNoWidgetSymbol) {
    const std::vector<std::string> libraries = programNeeds();
    // Print's own libraries must show, or the listing sees nothing and proves nothing.
    ASSERT_TRUE(needs(libraries, "libQt6PrintSupport.so")) << "print's code is not linked in";
    ASSERT_TRUE(needs(libraries, "libcups.so"));
    EXPECT_FALSE(needs(libraries, "libQt6Widgets.so"));
}

TEST(PrintLinks, IncludesNoWidgetOrWindowHeader) {
    const std::filesystem::path widgetHeaders = QT_WIDGETS_HEADERS;
    ASSERT_TRUE(std::filesystem::exists(widgetHeaders / "QWidget")) << widgetHeaders;
    // QRegularExpression rather than std::regex: GCC's optimiser misreads std::regex's own code.
    const QRegularExpression qtInclude(QStringLiteral(R"(^\s*#\s*include\s*<(?:QtWidgets/)?(\w+)(?:\.h)?>)"));
    const QRegularExpression upperInclude(QStringLiteral(R"(^\s*#\s*include\s*"(gui|app)/)"));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PRINT_SOURCES)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            const QString line = QString::fromStdString(text);
            if (const QRegularExpressionMatch match = qtInclude.match(line); match.hasMatch()) {
                EXPECT_FALSE(std::filesystem::exists(widgetHeaders / match.captured(1).toStdString()))
                    << entry.path().filename() << ":" << number << ": " << text;
            }
            EXPECT_FALSE(upperInclude.match(line).hasMatch())
                << entry.path().filename() << ":" << number << ": " << text;
        }
    }
    EXPECT_GT(files, 10);
}

} // namespace
