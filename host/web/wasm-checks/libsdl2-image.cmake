# answers for emscripten 3.1.6~dfsg-5, libsdl2-image 2.6.3+dfsg-1, options 6afd58732816
