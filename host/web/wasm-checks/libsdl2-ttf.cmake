# answers for emscripten 3.1.6~dfsg-5, libsdl2-ttf 2.20.1+dfsg-2, options 71fb8506605d
set(LIBC_IS_GLIBC "" CACHE INTERNAL "")
