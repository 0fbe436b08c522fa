// The game's sound in the page: browsers let a page make sound only after the player's
// first click, touch or key, so the AudioContext is made then, never before. The game mixes
// on the page's thread (riddle_audio_render), as the phone's audio thread pulls renderAudio;
// an AudioWorklet plays the mixed blocks on the audio thread, asking for the next as each is
// used, with a few blocks in hand. A browser without AudioWorklet (or a page not served
// securely, where it is not offered) plays through the older ScriptProcessorNode instead.
// window.riddleSound tells tests what it did.
(function () {
  'use strict';
  var kRate = 48000;
  var kFrames = 1024;  // about 21 ms a block at 48 kHz
  var kBlocksAhead = 3;  // what the worklet holds: enough to ride out a busy frame
  var sound = { context: null, path: null, pulls: 0, peak: 0 };
  window.riddleSound = sound;

  // The next block of the game's mix into `left` and `right` (silence while no game runs).
  function mix(left, right) {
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

  // The worklet's processor, loaded from its own source text: it plays the blocks posted to
  // it in order, silence when none is there, and says each time it has used one up.
  function processor() {
    class RiddleMix extends AudioWorkletProcessor {
      constructor() {
        super();
        this.blocks = [];
        this.at = 0;
        this.port.onmessage = (event) => { this.blocks.push(event.data); };
      }
      process(inputs, outputs) {
        const left = outputs[0][0], right = outputs[0][1];
        let i = 0;
        while (i < left.length && this.blocks.length) {
          const block = this.blocks[0];
          const n = Math.min(left.length - i, block.left.length - this.at);
          left.set(block.left.subarray(this.at, this.at + n), i);
          right.set(block.right.subarray(this.at, this.at + n), i);
          i += n;
          this.at += n;
          if (this.at === block.left.length) {
            this.blocks.shift();
            this.at = 0;
            this.port.postMessage('used');
          }
        }
        left.fill(0, i);
        right.fill(0, i);
        return true;
      }
    }
    registerProcessor('riddle-mix', RiddleMix);
  }

  function playThroughWorklet(context) {
    var source = '(' + processor.toString() + ')();';
    var url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    return context.audioWorklet.addModule(url).then(function () {
      URL.revokeObjectURL(url);
      var node = new AudioWorkletNode(context, 'riddle-mix',
        { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2] });
      function send() {
        var left = new Float32Array(kFrames), right = new Float32Array(kFrames);
        mix(left, right);
        node.port.postMessage({ left: left, right: right }, [left.buffer, right.buffer]);
      }
      node.port.onmessage = send;
      for (var i = 0; i < kBlocksAhead; ++i) send();
      node.connect(context.destination);
      sound.node = node;
      sound.path = 'worklet';
    });
  }

  function playThroughScriptProcessor(context) {
    var node = context.createScriptProcessor(kFrames, 0, 2);
    node.onaudioprocess = function (event) {
      mix(event.outputBuffer.getChannelData(0), event.outputBuffer.getChannelData(1));
    };
    node.connect(context.destination);
    sound.node = node;
    sound.path = 'script-processor';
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
    var context = sound.context;
    var worklet = context.audioWorklet && window.AudioWorkletNode ? playThroughWorklet(context) : Promise.reject();
    worklet.catch(function (e) {
      if (e) console.info('riddle: the sound plays without an AudioWorklet: ' + e.message);
      playThroughScriptProcessor(context);
    });
    context.resume();
  }

  var gestures = ['pointerdown', 'touchend', 'keydown'];
  gestures.forEach(function (name) { window.addEventListener(name, start, true); });
})();
