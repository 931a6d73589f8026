#pragma once
// Opening one of the program's own modules: a shared object beside the program in the build tree, or in
// the program's private library folder once installed, with every symbol bound as it opens.
#include <QString>
#include <QStringList>

namespace ModuleFile {

// Where the program looks for `fileName`, in order: its own folder, then `installedFolder` given from it.
QStringList places(const QString& fileName, const QString& installedFolder);

// The loader's reason for the last failure, or an empty text.
QString loaderError();

// An open module; it closes again when this goes, unless kept, so a corrected file is read afresh next time.
class Handle {
public:
    explicit Handle(void* handle)
        : m_handle(handle) {}
    // Opens the file at `path`; null when the loader refuses it (loaderError() says why).
    static Handle open(const QString& path);
    ~Handle();
    Handle(Handle&& other) noexcept
        : m_handle(other.m_handle) {
        other.m_handle = nullptr;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&&) = delete;

    explicit operator bool() const { return m_handle != nullptr; }
    // The function the module exports by that name, or null (loaderError() says why).
    template <typename Function> Function function(const char* name) const {
        return reinterpret_cast<Function>(symbol(name));
    }
    // Kept for the rest of the run: its code stays in use.
    void keep() { m_handle = nullptr; }

private:
    void* symbol(const char* name) const;

    void* m_handle;
};

} // namespace ModuleFile
