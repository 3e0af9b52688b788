/* Allegro's digital sound driver for a web page, over the browser's Web Audio.
 * A sample played becomes an AudioBuffer, copied once per sample and kept,
 * that a buffer source plays through a gain and a stereo panner: the browser
 * mixes, so nothing runs in the game for a sound between two calls. Browsers
 * let a page sound only after the player's first click, tap or key, so the
 * AudioContext is made then; until then a sample started is dropped, as if it
 * had already ended. A hidden page is silent: its context is suspended, and
 * what starts meanwhile is dropped. Without Web Audio the driver is not
 * found, and Allegro's own silent driver stands in: the game plays mute. */
#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"

#ifndef ALLEGRO_WEB
   #error Allegro's web platform is built only for the web
#endif

/* The voices the driver mixes at most, and by default. */
#define WEB_VOICES          16
#define WEB_DEFAULT_VOICES  8

/* What a voice's setting changes on the page's side. */
#define SET_GAIN  0
#define SET_PAN   1
#define SET_RATE  2

/* The start time of a voice that is not playing. */
#define NOT_PLAYING  -1.0

typedef struct WEB_VOICE
{
   AL_CONST SAMPLE *sample;
   int vol;               /* 0 to 255 */
   int pan;               /* 0 (left) to 255 (right) */
   int freq;              /* Hz */
   int playmode;          /* PLAYMODE_* */
   double started;        /* emscripten_get_now() at its start, or NOT_PLAYING */
} WEB_VOICE;

static WEB_VOICE voices[WEB_VOICES];

static int web_digi_detect(int input);
static int web_digi_init(int input, int voices);
static void web_digi_exit(int input);
static void web_init_voice(int voice, AL_CONST SAMPLE *sample);
static void web_release_voice(int voice);
static void web_start_voice(int voice);
static void web_stop_voice(int voice);
static void web_loop_voice(int voice, int playmode);
static int web_get_position(int voice);
static void web_set_position(int voice, int position);
static int web_get_volume(int voice);
static void web_set_volume(int voice, int volume);
static void web_ramp_volume(int voice, int time, int endvol);
static void web_stop_volume_ramp(int voice);
static int web_get_frequency(int voice);
static void web_set_frequency(int voice, int frequency);
static void web_sweep_frequency(int voice, int time, int endfreq);
static void web_stop_frequency_sweep(int voice);
static int web_get_pan(int voice);
static void web_set_pan(int voice, int pan);
static void web_sweep_pan(int voice, int time, int endpan);
static void web_stop_pan_sweep(int voice);

DIGI_DRIVER digi_web =
{
   DIGI_WEB,
   empty_string,
   empty_string,
   "Web Audio",
   0,                          /* voices: set by init */
   0,                          /* basevoice */
   WEB_VOICES,
   WEB_DEFAULT_VOICES,
   web_digi_detect,
   web_digi_init,
   web_digi_exit,
   NULL,                       /* set_mixer_volume: the player's is the system's */
   NULL,                       /* get_mixer_volume */
   NULL,                       /* lock_voice: no audio streams */
   NULL,                       /* unlock_voice */
   NULL,                       /* buffer_size */
   web_init_voice,
   web_release_voice,
   web_start_voice,
   web_stop_voice,
   web_loop_voice,
   web_get_position,
   web_set_position,
   web_get_volume,
   web_set_volume,
   web_ramp_volume,
   web_stop_volume_ramp,
   web_get_frequency,
   web_set_frequency,
   web_sweep_frequency,
   web_stop_frequency_sweep,
   web_get_pan,
   web_set_pan,
   web_sweep_pan,
   web_stop_pan_sweep,
   NULL,                       /* set_echo */
   NULL,                       /* set_tremolo */
   NULL,                       /* set_vibrato */
   0, 0,                       /* no recording */
   NULL, NULL, NULL, NULL, NULL, NULL
};

/* Whether the browser has Web Audio. */
EM_JS(int, web_audio_found, (void), {
   return typeof (window.AudioContext || window.webkitAudioContext) === 'function' ? 1 : 0;
});

/* Starts waiting for the player's first gesture, and watching the page's
 * visibility. Only the player's own events count (a page's script cannot
 * start the sound): the touch controls' keys are sent by a script, but the
 * finger's own events behind them come first. */
EM_JS(void, web_audio_open, (void), {
   var audio = { ctx: null, buffers: new Map(), voices: [] };
   var Context = window.AudioContext || window.webkitAudioContext;
   audio.wake = function(e) {
      if (!e.isTrusted || document.hidden || audio.failed)
         return;
      if (!audio.ctx) {
         try {
            audio.ctx = new Context();
         } catch (error) {
            audio.failed = true;
            return;
         }
      }
      if (audio.ctx.state !== 'running')
         audio.ctx.resume().catch(function() {});
   };
   audio.seen = function() {
      if (!audio.ctx)
         return;
      var change = document.hidden ? audio.ctx.suspend() : audio.ctx.resume();
      change.catch(function() {});
   };
   audio.gestures = ['keydown', 'mousedown', 'pointerup', 'touchend', 'click'];
   audio.gestures.forEach(function(type) { window.addEventListener(type, audio.wake, true); });
   document.addEventListener('visibilitychange', audio.seen);
   Module['webAudio'] = audio;
});

/* Stops what web_audio_open started, and every sound. */
EM_JS(void, web_audio_close, (void), {
   var audio = Module['webAudio'];
   if (!audio)
      return;
   audio.gestures.forEach(function(type) { window.removeEventListener(type, audio.wake, true); });
   document.removeEventListener('visibilitychange', audio.seen);
   if (audio.ctx)
      audio.ctx.close().catch(function() {});
   delete Module['webAudio'];
});

/* The sample at spl as an AudioBuffer, copied from its data (Allegro's
 * unsigned PCM, channels interleaved) the first time. Allegro tells no
 * driver of a sample destroyed, so a buffer is known by the sample's
 * address, its data's and its shape together. */
EM_JS(void, web_audio_define_buffer_of, (void), {
   Module['webAudio'].bufferOf = function(spl, data, bits, stereo, freq, len) {
      var audio = Module['webAudio'];
      var key = [spl, data, bits, stereo, freq, len].join(' ');
      var buffer = audio.buffers.get(key);
      if (buffer)
         return buffer;
      var channels = stereo ? 2 : 1;
      buffer = audio.ctx.createBuffer(channels, len, freq);
      for (var c = 0; c < channels; c++) {
         var out = buffer.getChannelData(c);
         for (var i = 0, at = c; i < len; i++, at += channels)
            out[i] = bits === 8 ? (HEAPU8[data + at] - 128) / 128 : (HEAPU16[(data >> 1) + at] - 32768) / 32768;
      }
      audio.buffers.set(key, buffer);
      return buffer;
   };
});

/* Stops what voice plays on the page, if anything. */
EM_JS(void, web_audio_stop, (int voice), {
   var audio = Module['webAudio'];
   var playing = audio && audio.voices[voice];
   if (!playing)
      return;
   audio.voices[voice] = null;
   playing.source.onended = null;
   try {
      playing.source.stop();
   } catch (error) {
   }
   playing.source.disconnect();
});

/* Plays the sample at spl on voice from its start, at gain, pan (-1 to 1)
 * and rate (1 as recorded): 1, or 0 when dropped (no gesture yet, a hidden
 * page, or a sample Web Audio refuses). */
EM_JS(int, web_audio_start, (int voice, const SAMPLE *spl, const void *data, int bits, int stereo,
                             int freq, int len, double gain, double pan, double rate, int loop), {
   var audio = Module['webAudio'];
   if (!audio || !audio.ctx || audio.ctx.state === 'closed' || document.hidden)
      return 0;
   try {
      var ctx = audio.ctx;
      var playing = { source: ctx.createBufferSource(), gain: ctx.createGain(), panner: null };
      playing.source.buffer = audio.bufferOf(spl, data, bits, stereo, freq, len);
      playing.source.loop = loop !== 0;
      playing.source.playbackRate.value = rate;
      playing.gain.gain.value = gain;
      playing.source.connect(playing.gain);
      var last = playing.gain;
      if (ctx.createStereoPanner) {
         playing.panner = ctx.createStereoPanner();
         playing.panner.pan.value = pan;
         playing.gain.connect(playing.panner);
         last = playing.panner;
      }
      last.connect(ctx.destination);
      playing.source.onended = function() {
         if (audio.voices[voice] === playing)
            audio.voices[voice] = null;
         playing.source.disconnect();
      };
      playing.source.start();
      audio.voices[voice] = playing;
      return 1;
   } catch (error) {
      return 0;
   }
});

/* Moves one setting of what voice plays (SET_*) to value, over ms. */
EM_JS(void, web_audio_set, (int voice, int what, double value, int ms), {
   var audio = Module['webAudio'];
   var playing = audio && audio.voices[voice];
   if (!playing)
      return;
   var param = [playing.gain.gain, playing.panner && playing.panner.pan, playing.source.playbackRate][what];
   if (!param)
      return;
   var now = audio.ctx.currentTime;
   param.cancelScheduledValues(now);
   param.setValueAtTime(param.value, now);
   if (ms > 0)
      param.linearRampToValueAtTime(value, now + ms / 1000);
   else
      param.setValueAtTime(value, now);
});

/* Stops a move of one setting (SET_*) where it is. */
EM_JS(void, web_audio_hold, (int voice, int what), {
   var audio = Module['webAudio'];
   var playing = audio && audio.voices[voice];
   if (!playing)
      return;
   var param = [playing.gain.gain, playing.panner && playing.panner.pan, playing.source.playbackRate][what];
   if (param) {
      var now = audio.ctx.currentTime;
      var value = param.value;
      param.cancelScheduledValues(now);
      param.setValueAtTime(value, now);
   }
});

/* Whether what voice plays repeats. */
EM_JS(void, web_audio_loop, (int voice, int loop), {
   var audio = Module['webAudio'];
   var playing = audio && audio.voices[voice];
   if (playing)
      playing.source.loop = loop !== 0;
});

/* Allegro's volume (0 to 255) as a gain. */
static double gain_of(int vol)
{
   return vol / 255.0;
}

/* Allegro's pan (0 to 255, 128 the middle) as Web Audio's (-1 to 1). */
static double pan_of(int pan)
{
   return MID(-1.0, (pan - 128) / 127.0, 1.0);
}

/* A frequency of voice's sample as a playback rate (1 as recorded). */
static double rate_of(int voice, int freq)
{
   AL_CONST SAMPLE *spl = voices[voice].sample;
   return spl && spl->freq > 0 ? (double)freq / spl->freq : 1.0;
}

/* Allegro's milliseconds of a ramp, never negative. */
static int ramp_ms(int time)
{
   return MAX(time, 0);
}

/* Found wherever the browser has Web Audio; no recording. Never waits: the
 * context comes with the player's first gesture. */
static int web_digi_detect(int input)
{
   if (input)
      return FALSE;
   return web_audio_found();
}

/* Takes the voices asked for, up to WEB_VOICES, and starts waiting for a gesture. */
static int web_digi_init(int input, int voice_count)
{
   int i;

   if (input || !web_audio_found())
      return -1;
   for (i = 0; i < WEB_VOICES; i++) {
      voices[i].sample = NULL;
      voices[i].started = NOT_PLAYING;
   }
   digi_web.voices = MIN(voice_count, WEB_VOICES);
   web_audio_open();
   web_audio_define_buffer_of();
   return 0;
}

/* Silences the page and lets go of its context. */
static void web_digi_exit(int input)
{
   int i;

   if (input)
      return;
   for (i = 0; i < WEB_VOICES; i++)
      web_audio_stop(i);
   web_audio_close();
}

/* voice will play sample, as recorded, in the middle, at full volume. */
static void web_init_voice(int voice, AL_CONST SAMPLE *sample)
{
   web_audio_stop(voice);
   voices[voice].sample = sample;
   voices[voice].vol = 255;
   voices[voice].pan = 128;
   voices[voice].freq = sample->freq;
   voices[voice].playmode = PLAYMODE_PLAY;
   voices[voice].started = NOT_PLAYING;
}

/* voice goes back to the free ones: whatever it played stops. */
static void web_release_voice(int voice)
{
   web_stop_voice(voice);
   voices[voice].sample = NULL;
}

/* Plays voice's sample from its start; one dropped has ended at once. */
static void web_start_voice(int voice)
{
   WEB_VOICE *v = &voices[voice];
   AL_CONST SAMPLE *spl = v->sample;

   if (!spl || spl->len <= 0)
      return;
   if (web_audio_start(voice, spl, spl->data, spl->bits, spl->stereo, spl->freq, spl->len,
                       gain_of(v->vol), pan_of(v->pan), rate_of(voice, v->freq),
                       v->playmode & PLAYMODE_LOOP))
      v->started = emscripten_get_now();
   else
      v->started = NOT_PLAYING;
}

static void web_stop_voice(int voice)
{
   web_audio_stop(voice);
   voices[voice].started = NOT_PLAYING;
}

/* Looping or not; the page plays samples forwards only. */
static void web_loop_voice(int voice, int playmode)
{
   voices[voice].playmode = playmode;
   web_audio_loop(voice, playmode & PLAYMODE_LOOP);
}

/* Where voice is in its sample, by the clock since its start (the browser
 * does not say), or -1 once it has ended or when it is not playing. */
static int web_get_position(int voice)
{
   WEB_VOICE *v = &voices[voice];
   double played;

   if (v->started == NOT_PLAYING || !v->sample)
      return -1;
   played = (emscripten_get_now() - v->started) * v->freq / 1000.0;
   if (v->playmode & PLAYMODE_LOOP)
      return (int)((long long)played % v->sample->len);
   if (played >= v->sample->len) {
      v->started = NOT_PLAYING;
      return -1;
   }
   return (int)played;
}

/* A buffer source plays from its start only: a voice keeps its place. */
static void web_set_position(int voice, int position)
{
   (void)voice;
   (void)position;
}

static int web_get_volume(int voice)
{
   return voices[voice].vol;
}

static void web_set_volume(int voice, int volume)
{
   voices[voice].vol = volume;
   web_audio_set(voice, SET_GAIN, gain_of(volume), 0);
}

/* Web Audio moves the gain itself; Allegro hears of the end volume at once. */
static void web_ramp_volume(int voice, int time, int endvol)
{
   voices[voice].vol = endvol;
   web_audio_set(voice, SET_GAIN, gain_of(endvol), ramp_ms(time));
}

static void web_stop_volume_ramp(int voice)
{
   web_audio_hold(voice, SET_GAIN);
}

static int web_get_frequency(int voice)
{
   return voices[voice].freq;
}

static void web_set_frequency(int voice, int frequency)
{
   voices[voice].freq = frequency;
   web_audio_set(voice, SET_RATE, rate_of(voice, frequency), 0);
}

static void web_sweep_frequency(int voice, int time, int endfreq)
{
   voices[voice].freq = endfreq;
   web_audio_set(voice, SET_RATE, rate_of(voice, endfreq), ramp_ms(time));
}

static void web_stop_frequency_sweep(int voice)
{
   web_audio_hold(voice, SET_RATE);
}

static int web_get_pan(int voice)
{
   return voices[voice].pan;
}

static void web_set_pan(int voice, int pan)
{
   voices[voice].pan = pan;
   web_audio_set(voice, SET_PAN, pan_of(pan), 0);
}

static void web_sweep_pan(int voice, int time, int endpan)
{
   voices[voice].pan = endpan;
   web_audio_set(voice, SET_PAN, pan_of(endpan), ramp_ms(time));
}

static void web_stop_pan_sweep(int voice)
{
   web_audio_hold(voice, SET_PAN);
}
