/*
 * Wraps dlopen so that each Handle owns one loader reference until destroyed, moved from or kept.
 */
#include "gui/desktop/ModuleFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace ModuleFile {

QStringList places(const QString& fileName, const QString& installedFolder) {
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.filePath(fileName),
            QDir::cleanPath(programDir.filePath(installedFolder + QLatin1Char('/') + fileName))};
}

// Reading clears the error: a second call in a row returns an empty text.
QString loaderError() {
    const char* error = dlerror();
    return error ? QString::fromLocal8Bit(error) : QString();
}

Handle Handle::open(const QString& path) {
    return Handle(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL));
}

Handle::~Handle() {
    if (m_handle) dlclose(m_handle);
}

void* Handle::symbol(const char* name) const {
    // Clears any older error, so loaderError() then reports this lookup only.
    dlerror();
    return dlsym(m_handle, name);
}

} // namespace ModuleFile
