/*
 * Turns candidate paths into the module's run function or a fault text. open() picks the path,
 * openFile() loads and checks it, and openAhead() defers to open() through a future. Failures come
 * back inside Opened, so run must be tested before it is called.
 */
#include "app/WindowsModule.h"

#include "core/text/StartTexts.h"
#include "gui/desktop/ModuleFile.h"

#include <QFileInfo>

#include <system_error>
#include <utility>

namespace WindowsModule {
namespace {

using ModuleFile::loaderError;

Opened openFile(const QString& path) {
    ModuleFile::Handle handle = ModuleFile::Handle::open(path);
    if (!handle) return {nullptr, Texts::WindowsModuleUnloadable.arg(path, loaderError())};
    const auto version = handle.function<VersionFunction>(VersionSymbol);
    if (!version) return {nullptr, Texts::WindowsModuleIncomplete.arg(path, loaderError())};
    // Checked before the run symbol is looked up: a module answering 2 where Version is 1 is
    // refused, with both numbers in the text.
    if (const int found = version(); found != Version)
        return {nullptr, Texts::WindowsModuleOtherVersion.arg(path).arg(found).arg(Version)};
    const auto run = handle.function<RunFunction>(RunSymbol);
    if (!run) return {nullptr, Texts::WindowsModuleIncomplete.arg(path, loaderError())};
    handle.keep();
    return {run, {}};
}

} // namespace

QString fileName() {
    return QLatin1String(VELANTRO_WINDOWS_MODULE_FILE);
}

QStringList places() {
    return ModuleFile::places(fileName(), QLatin1String(VELANTRO_WINDOWS_MODULE_DIR));
}

Opened open(const QStringList& candidates) {
    // The first existing file decides: if it fails to load, later candidates are not tried.
    for (const QString& path : candidates)
        if (QFileInfo::exists(path)) return openFile(path);
    return {nullptr,
            Texts::WindowsModuleMissing.arg(candidates.isEmpty() ? fileName() : candidates.constLast())};
}

std::future<Opened> openAhead(QStringList candidates) {
    // Passed to std::async by copy, so the list is still intact for the deferred attempt.
    const auto opening = [candidates = std::move(candidates)] { return open(candidates); };
    try {
        return std::async(std::launch::async, opening);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, opening);
    }
}

} // namespace WindowsModule
