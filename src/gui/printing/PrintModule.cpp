/*
 * Loads the printing code as a shared library on first demand and hands out its PrintService.
 * service() picks the library, openFile() loads it, and open() checks its version before asking
 * for the service; a step that fails throws PrintFailure. Only success is remembered, in opened,
 * so a call after a failure searches again.
 */
#include "gui/printing/PrintModule.h"

#include "core/text/PrintTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {
PrintService* opened = nullptr;
QString fileForTests;

// dlerror() also clears what it returns, so a second call in a row gives an empty string.
QString lastLoaderError() {
    const char* error = dlerror();
    return error ? QString::fromLocal8Bit(error) : QString();
}

// A module that cannot serve is closed again, so a corrected file is read afresh next time.
class Handle {
public:
    explicit Handle(void* handle)
        : m_handle(handle) {}
    ~Handle() {
        if (m_handle) dlclose(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    void* get() const { return m_handle; }
    // Kept for the rest of the run: its code stays in use.
    void keep() { m_handle = nullptr; }

private:
    void* m_handle;
};

// Takes over raw at once, so a throw below closes the library, but only after the loader's message
// has been read. The version is compared before make() runs, because both sides must agree on
// PrintService before one is used.
PrintService* open(void* raw, const QString& path) {
    Handle handle(raw);
    dlerror();
    const auto version =
        reinterpret_cast<PrintModuleVersionFunction>(dlsym(handle.get(), PrintModuleVersionSymbol));
    if (!version) throw PrintFailure(Texts::PrintModuleIncomplete.arg(path, lastLoaderError()));
    if (const int found = version(); found != PrintService::Version)
        throw PrintFailure(Texts::PrintModuleOtherVersion.arg(path).arg(found).arg(PrintService::Version));
    const auto make =
        reinterpret_cast<PrintModuleServiceFunction>(dlsym(handle.get(), PrintModuleServiceSymbol));
    if (!make) throw PrintFailure(Texts::PrintModuleIncomplete.arg(path, lastLoaderError()));
    PrintService* service = make();
    if (!service)
        throw PrintFailure(Texts::PrintModuleIncomplete.arg(path, QLatin1String(PrintModuleServiceSymbol)));
    // The service's code lives in the library, so from here on it must stay loaded.
    handle.keep();
    return service;
}

PrintService* openFile(const QString& path) {
    if (!QFileInfo::exists(path)) throw PrintFailure(Texts::PrintModuleMissing.arg(path));
    // RTLD_NOW makes unresolved functions fail here instead of in the middle of a print.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw PrintFailure(Texts::PrintModuleUnloadable.arg(path, lastLoaderError()));
    return open(handle, path);
}
} // namespace

namespace PrintModule {

QString fileName() {
    return QLatin1String(VELANTRO_PRINT_MODULE_FILE);
}

QStringList places() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.filePath(fileName()),
            QDir::cleanPath(programDir.filePath(QLatin1String(VELANTRO_PRINT_MODULE_DIR) + QLatin1Char('/') +
                                                fileName()))};
}

PrintService& service() {
    if (opened) return *opened;
    if (!fileForTests.isEmpty()) {
        opened = openFile(fileForTests);
        return *opened;
    }
    // A program that links printing itself (the tests of its insides) prints with that very instance.
    if (void* linked = dlopen(QFile::encodeName(fileName()).constData(), RTLD_NOW | RTLD_NOLOAD)) {
        opened = open(linked, fileName());
        return *opened;
    }
    const QStringList candidates = places();
    // The first file that exists decides: if it fails to load, the exception leaves and the second
    // place is not tried.
    for (const QString& path : candidates) {
        if (QFileInfo::exists(path)) {
            opened = openFile(path);
            return *opened;
        }
    }
    throw PrintFailure(Texts::PrintModuleMissing.arg(candidates.constLast()));
}

PrintService* loaded() {
    return opened;
}

// Forgets the current service without unloading it. The next service() call loads path, or
// searches as usual when path is empty.
void useFileForTests(const QString& path) {
    fileForTests = path;
    opened = nullptr;
}

} // namespace PrintModule
