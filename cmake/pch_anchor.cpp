// The unit the shared precompiled header is built with (cmake/SniperModules.cmake); it holds nothing.
