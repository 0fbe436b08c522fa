// The game's sound in the page: browsers let a page make sound only after the player's
// first click, touch or key, so the AudioContext is made then, never before. Its processor
// pulls the mix from the game (riddle_audio_render) on the page's thread, as the phone's
// audio thread pulls renderAudio. window.riddleSound tells tests what it did.
(function () {
  'use strict';
  var kRate = 48000;
  var kFrames = 1024;  // about 21 ms a pull at 48 kHz
  var sound = { context: null, pulls: 0, peak: 0 };
  window.riddleSound = sound;

  function pull(event) {
    var left = event.outputBuffer.getChannelData(0), right = event.outputBuffer.getChannelData(1);
    var game = window.Module;
    if (!game || !game._riddle_audio_render || !game.HEAP16) {
      left.fill(0);
      right.fill(0);
      return;
    }
    if (!sound.buffer) sound.buffer = game._malloc(kFrames * 4);
    game._riddle_audio_render(sound.buffer, kFrames);
    // Read after the call: memory may have grown and moved the heap's view.
    var pcm = game.HEAP16, at = sound.buffer >> 1;
    for (var i = 0; i < kFrames; ++i) {
      var l = pcm[at + 2 * i], r = pcm[at + 2 * i + 1];
      left[i] = l / 32768;
      right[i] = r / 32768;
      if (l > sound.peak) sound.peak = l;
    }
    sound.pulls += 1;
  }

  function start() {
    gestures.forEach(function (name) { window.removeEventListener(name, start, true); });
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      console.info('riddle: this browser has no Web Audio; the game plays on silent');
      return;
    }
    try {
      sound.context = new Context({ sampleRate: kRate });
    } catch (e) {
      sound.context = null;
    }
    // The mix is at 48 kHz; played at another rate it would be out of tune.
    if (!sound.context || sound.context.sampleRate !== kRate) {
      console.info('riddle: this browser cannot play 48 kHz sound; the game plays on silent');
      return;
    }
    var processor = sound.context.createScriptProcessor(kFrames, 0, 2);
    processor.onaudioprocess = pull;
    processor.connect(sound.context.destination);
    sound.processor = processor;
    sound.context.resume();
  }

  var gestures = ['pointerdown', 'touchend', 'keydown'];
  gestures.forEach(function (name) { window.addEventListener(name, start, true); });
})();
