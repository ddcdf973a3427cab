# Builds for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu). The target's
# libraries are Debian's own arm64 packages (libpng-dev:arm64, zlib1g-dev:arm64), which the cross
# compiler and CMake find in the multiarch folders; the programs run under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# pkg-config would report the host's packages.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# Static programs run under qemu-aarch64 without the target's loader and shared libraries. Linked
# dynamically, a program hangs in its first thread under Debian's qemu-aarch64 7.2.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
