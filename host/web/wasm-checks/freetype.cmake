# answers for emscripten 3.1.6~dfsg-5, freetype 2.12.1+dfsg-5+deb12u4, options 0374df2f5e43
set(HAVE_FCNTL_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
