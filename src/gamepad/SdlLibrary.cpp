#include "gamepad/SdlLibrary.h"

#include <dlfcn.h>

namespace {

struct Loaded
{
    SdlLibrary calls;
    bool ok = false;
    QString why;
};

Loaded loadOnce()
{
    Loaded loaded;
    // The runtime's own name: the package that has it needs no development files.
    void *handle = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        loaded.why = QString::fromLocal8Bit(::dlerror());
        return loaded;
    }
    bool all = true;
#define KELPA_SDL_LOOK_UP(name)                                                                    \
    loaded.calls.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));               \
    if (!loaded.calls.name && all) {                                                               \
        all = false;                                                                               \
        loaded.why = QStringLiteral("no %1 in SDL").arg(QLatin1String(#name));                     \
    }
    KELPA_SDL_CALLS(KELPA_SDL_LOOK_UP)
#undef KELPA_SDL_LOOK_UP
    // Never closed: SDL keeps threads and handlers of its own while it is loaded.
    loaded.ok = all;
    return loaded;
}

} // namespace

const SdlLibrary *SdlLibrary::load(QString *why)
{
    static const Loaded loaded = loadOnce();
    if (!loaded.ok && why)
        *why = loaded.why;
    return loaded.ok ? &loaded.calls : nullptr;
}

QString SdlLibrary::version() const
{
    SDL_version v;
    SDL_GetVersion(&v);
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.patch);
}
