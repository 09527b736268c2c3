#pragma once
// A small per-user, file-backed stand-in for the Windows registry: roots, sub-keys (created
// with their parents), and values typed REG_SZ, REG_BINARY or REG_DWORD. Results are the
// Windows error codes the settings store passes on (0 success, 2 not found, 234 more data).

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace Registry {

enum Root : std::int32_t {
    // The classic predefined handle values, so ResolveRoot returns what callers expect.
    ClassesRoot = std::int32_t(0x80000000),
    CurrentUser = std::int32_t(0x80000001),
    LocalMachine = std::int32_t(0x80000002),
    Users = std::int32_t(0x80000003),
    CurrentConfig = std::int32_t(0x80000005),
    DynData = std::int32_t(0x80000006),
};

enum ValueType : std::uint32_t { RegSz = 1, RegBinary = 3, RegDword = 4 };

enum Error : std::int32_t {
    Success = 0,
    FileNotFound = 2,
    AccessDenied = 5,
    InvalidHandle = 6,
    InvalidParameter = 87,
    MoreData = 234,
};

// Folder holding the store: $KELPA_REGISTRY_DIR when set (tests), else
// <generic config location>/kelpa2600/registry.
QString folder();

class Key
{
public:
    // RegOpenKeyEx: opens an existing sub-key for reading.
    static std::int32_t open(Root root, const QString &subKey, Key &out);
    // RegCreateKeyEx: opens the sub-key, creating it and any missing parents.
    static std::int32_t create(Root root, const QString &subKey, Key &out);

    // RegQueryValueEx. `size` is in/out: the buffer's size on entry, the data's size on return.
    // With a buffer too small (or size 0) it returns MoreData and the needed size.
    std::int32_t query(const QString &name, ValueType *type, char *data, std::uint32_t &size) const;
    // RegSetValueEx.
    std::int32_t set(const QString &name, ValueType type, const char *data, std::uint32_t size);
    // RegCloseKey.
    std::int32_t close();

private:
    QString m_path; // empty when not open
};

} // namespace Registry
