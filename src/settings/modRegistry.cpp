#include "settings/modRegistry.h"
// Placeholder until the store lands: no store anywhere.
std::int32_t modRegistry::ResolveRoot(const QString &) { return 0; }
std::int32_t modRegistry::ReadValue(const QString &, const QString &, const QString &,
                                    const QString &, const QVariant &d, QVariant &v)
{
    v = d;
    return 99;
}
std::int32_t modRegistry::WriteValue(const QString &, const QString &, const QString &,
                                     const QString &, const QVariant &)
{
    return 99;
}
