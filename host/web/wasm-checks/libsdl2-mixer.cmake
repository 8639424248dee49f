# answers for emscripten 3.1.6~dfsg-5, libsdl2-mixer 2.6.2+dfsg-2, options 5c9f960bf208
set(HAVE_FORK "1" CACHE INTERNAL "")
