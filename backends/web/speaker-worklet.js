// speaker-worklet.js -- the PC speaker on the browser's audio thread.
//
// The page hands over the sound module's bytes; each port write the
// program makes arrives as a message [ms, divisor, on] stamped with the
// page's clock, and each block of samples is made by the module on that
// clock, as the desktop makes its buffers on the one clock its writes
// are stamped with. The audio clock is lined up with the page's by the
// least difference seen between a write's arrival and its stamp: the
// write that came soonest counts as having come at once, so that the
// others are seen as late as they came after it, never earlier.

class SpeakerProcessor extends AudioWorkletProcessor {
    constructor(options) {
        super();
        this.sound = null;
        try {
            // Nothing may be fetched here: the page gives the module's
            // bytes, small enough to compile at once.
            const module = new WebAssembly.Module(options.processorOptions.bytes);
            const instance = new WebAssembly.Instance(module, {
                    env: {emscripten_notify_memory_growth() {}},
                    wasi_snapshot_preview1: {proc_exit() {}},
                });
            this.sound = instance.exports;
            if (this.sound._initialize)
                this.sound._initialize();
            this.sound.speaker_worklet_start(sampleRate);
        } catch (e) {
            this.sound = null; // silence, as where audio is refused
        }
        this.offset = Infinity; // ms: audio clock less the page's
        this.port.onmessage = (e) => {
            this.offset = Math.min(this.offset, currentTime * 1000 - e.data[0]);
            if (this.sound)
                this.sound.speaker_worklet_write(e.data[0] * 1e6, e.data[1],
                                                 e.data[2]);
        };
    }

    process(inputs, outputs) {
        const out = outputs[0];
        if (!this.sound || !out.length)
            return true;
        const frames = out[0].length;
        const now = currentTime * 1000 -
                    (this.offset === Infinity ? 0 : this.offset);
        const at = this.sound.speaker_worklet_fill(frames, now * 1e6);
        const samples = new Float32Array(this.sound.memory.buffer, at, frames);
        for (const channel of out)
            channel.set(samples);
        return true;
    }
}

registerProcessor('deportment-speaker', SpeakerProcessor);
