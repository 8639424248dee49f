# answers for emscripten 3.1.6~dfsg-5, pugixml 1.13-0.2, options e83cbf0d75fd
