// Under node there is no navigator: SDL's audio probe asks it for a microphone before it gives up on
// Web Audio and takes the dummy driver.
if (typeof navigator === "undefined") globalThis.navigator = {};
