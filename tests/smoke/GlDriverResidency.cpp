// SDL unloads the OpenGL libraries when its video subsystem stops. Mesa keeps a few allocations for the
// life of the process in its software driver's globals; once the driver is unloaded, LeakSanitizer can
// no longer see them referenced and reports them as leaks of an unknown module. Loading the libraries
// once more, marked never to be unloaded, keeps them (and their allocations) in place until the end.
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

// The software driver lives in the "dri" folder beside Mesa's GLX library, unless redirected.
std::string SoftwareDriverPath(void* mesa) {
    if (const char* redirected = std::getenv("LIBGL_DRIVERS_PATH"))
        return std::string(redirected) + "/swrast_dri.so";
    link_map* map = nullptr;
    if (!mesa || dlinfo(mesa, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return {};
    const std::string library = map->l_name;
    const size_t slash = library.rfind('/');
    return slash == std::string::npos ? std::string() : library.substr(0, slash) + "/dri/swrast_dri.so";
}

struct KeepGlLibrariesLoaded {
    KeepGlLibrariesLoaded() {
        constexpr int kFlags = RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE;
        for (const char* library : {"libGLdispatch.so.0", "libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1",
                                    "libGLX.so.0", "libgbm.so.1"})
            dlopen(library, kFlags);
        void* mesa = dlopen("libGLX_mesa.so.0", kFlags);
        const std::string driver = SoftwareDriverPath(mesa);
        if (!driver.empty())
            dlopen(driver.c_str(), kFlags);
    }
} keepGlLibrariesLoaded;

} // namespace
