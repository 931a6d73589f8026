/*
 * Loads the print module on demand and hands out its PrintService. Without a cached pointer,
 * service() tries the test file, then a module already in the process, then the first candidate
 * that exists. Each route ends in open(), which checks the module before its service is cached.
 */
#include "gui/printing/PrintModule.h"

#include "core/text/PrintTexts.h"
#include "gui/desktop/ModuleFile.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

#include <dlfcn.h>

namespace {
// Set only after open() has returned, so a throw leaves it null and the next service() starts
// over.
PrintService* opened = nullptr;
QString fileForTests;

using ModuleFile::loaderError;

PrintService* open(ModuleFile::Handle handle, const QString& path) {
    const auto version = handle.function<PrintModuleVersionFunction>(PrintModuleVersionSymbol);
    if (!version) throw PrintFailure(Texts::PrintModuleIncomplete.arg(path, loaderError()));
    // Compared before the service is made, because virtual calls through a differently laid out
    // class would be undefined.
    if (const int found = version(); found != PrintService::Version)
        throw PrintFailure(Texts::PrintModuleOtherVersion.arg(path).arg(found).arg(PrintService::Version));
    const auto make = handle.function<PrintModuleServiceFunction>(PrintModuleServiceSymbol);
    if (!make) throw PrintFailure(Texts::PrintModuleIncomplete.arg(path, loaderError()));
    PrintService* service = make();
    if (!service)
        throw PrintFailure(Texts::PrintModuleIncomplete.arg(path, QLatin1String(PrintModuleServiceSymbol)));
    // Reached only with a service in hand, whose code lies in the module.
    handle.keep();
    return service;
}

PrintService* openFile(const QString& path) {
    if (!QFileInfo::exists(path)) throw PrintFailure(Texts::PrintModuleMissing.arg(path));
    ModuleFile::Handle handle = ModuleFile::Handle::open(path);
    if (!handle) throw PrintFailure(Texts::PrintModuleUnloadable.arg(path, loaderError()));
    return open(std::move(handle), path);
}
} // namespace

namespace PrintModule {

QString fileName() {
    return QLatin1String(VELANTRO_PRINT_MODULE_FILE);
}

QStringList places() {
    return ModuleFile::places(fileName(), QLatin1String(VELANTRO_PRINT_MODULE_DIR));
}

PrintService& service() {
    if (opened) return *opened;
    if (!fileForTests.isEmpty()) {
        opened = openFile(fileForTests);
        return *opened;
    }
    // A program that links printing itself (the tests of its insides) prints with that very instance.
    if (void* linked = dlopen(QFile::encodeName(fileName()).constData(), RTLD_NOW | RTLD_NOLOAD)) {
        opened = open(ModuleFile::Handle(linked), fileName());
        return *opened;
    }
    const QStringList candidates = places();
    for (const QString& path : candidates) {
        if (QFileInfo::exists(path)) {
            // The first existing file decides: if it fails to load, the exception leaves later
            // places untried.
            opened = openFile(path);
            return *opened;
        }
    }
    // Names the last place searched, so places() must not return an empty list.
    throw PrintFailure(Texts::PrintModuleMissing.arg(candidates.constLast()));
}

PrintService* loaded() {
    return opened;
}

void useFileForTests(const QString& path) {
    fileForTests = path;
    // Clearing the cache makes the next service() search again.
    opened = nullptr;
}

} // namespace PrintModule
