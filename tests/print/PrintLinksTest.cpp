// The print layer is a module of its own with no widget code: it records Qt's printer support and libcups
// and not the widgets library (linked with only the libraries it uses recorded); neither the program nor
// its windows module records printer support or libcups, so starting it maps none of them. Print's code
// neither includes a widget header nor anything of the windows.
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>

#include <cstring>
#include <iterator>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

template <typename T> T readAt(const std::vector<char>& bytes, std::size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The libraries an ELF file records as needed (not those they need in turn), from its dynamic section.
std::vector<std::string> recordedNeeds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto header = readAt<ElfW(Ehdr)>(bytes, 0);
    std::vector<std::string> needs;
    if (bytes.size() < sizeof header || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return needs;
    const auto section = [&](std::size_t index) {
        return readAt<ElfW(Shdr)>(bytes, header.e_shoff + index * header.e_shentsize);
    };
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const ElfW(Shdr) dynamic = section(i);
        if (dynamic.sh_type != SHT_DYNAMIC) continue;
        const ElfW(Shdr) strings = section(dynamic.sh_link);
        for (std::size_t at = dynamic.sh_offset;
             at + sizeof(ElfW(Dyn)) <= dynamic.sh_offset + dynamic.sh_size; at += sizeof(ElfW(Dyn))) {
            const auto entry = readAt<ElfW(Dyn)>(bytes, at);
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag == DT_NEEDED && strings.sh_offset + entry.d_un.d_val < bytes.size())
                needs.emplace_back(bytes.data() + strings.sh_offset + entry.d_un.d_val);
        }
    }
    return needs;
}

bool needs(const std::vector<std::string>& libraries, const std::string& prefix) {
    for (const std::string& library : libraries)
        if (library.starts_with(prefix)) return true;
    return false;
}

TEST(PrintLinks, TheModuleUsesNoWidgetSymbol) {
    const std::vector<std::string> libraries = recordedNeeds(PRINT_MODULE);
    // Print's own libraries must show, or the listing sees nothing and proves nothing.
    ASSERT_TRUE(needs(libraries, "libQt6PrintSupport.so")) << "print's code is not in " << PRINT_MODULE;
    ASSERT_TRUE(needs(libraries, "libcups.so"));
    EXPECT_FALSE(needs(libraries, "libQt6Widgets.so"));
}

TEST(PrintLinks, TheProgramAndItsWindowsLeavePrintingToTheModule) {
    for (const char* file : {PROGRAM, WINDOWS_MODULE}) {
        SCOPED_TRACE(file);
        const std::vector<std::string> libraries = recordedNeeds(file);
        ASSERT_TRUE(needs(libraries, "libQt6Widgets.so")) << file << " is not read";
        EXPECT_FALSE(needs(libraries, "libQt6PrintSupport.so"));
        EXPECT_FALSE(needs(libraries, "libcups.so"));
        EXPECT_FALSE(needs(libraries, "libvelantro_print.so"));
    }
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
