// Under node the program sees the process's environment (SKYRAID_ASSETS, SDL_AUDIODRIVER and
// the like) as a native program does.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
