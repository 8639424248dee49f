// Under node the program sees the process's environment (SKYRAID_ASSETS, SDL_AUDIODRIVER and
// the like) as a native program does, and finds its assets beside itself as the desktop
// program does (the build links build-web/assets to the native build's folder).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
  if (!ENV['SKYRAID_ASSETS']) ENV['SKYRAID_ASSETS'] = require('path').join(__dirname, 'assets');
});
