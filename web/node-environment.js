// stvor-cli under Node sees the environment of its process, as a native
// program would (the locale settings above all), not the runtime's defaults.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
