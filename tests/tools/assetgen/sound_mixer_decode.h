#pragma once
// Decodes MP3 bytes the way the game does, through SDL2_mixer on the dummy audio driver.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/assetgen/sound_audio.h"

namespace assetgen::testing {

class MixerDecoder {
  public:
    // Opens the mixer at 44.1 kHz float stereo; ok() says whether that worked.
    MixerDecoder() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        audio_ = true;
        if (Mix_OpenAudio(kSampleRate, AUDIO_F32SYS, 2, 1024) != 0) return;
        open_ = true;
        Mix_Init(MIX_INIT_MP3);
        int rate = 0, channels = 0;
        Uint16 format = 0;
        ok_ = Mix_QuerySpec(&rate, &format, &channels) != 0 && rate == kSampleRate &&
              format == AUDIO_F32SYS && channels == 2;
    }
    ~MixerDecoder() {
        if (open_) Mix_CloseAudio();
        if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerDecoder(const MixerDecoder&) = delete;
    MixerDecoder& operator=(const MixerDecoder&) = delete;

    bool ok() const { return ok_; }

    // The whole file as an effect chunk, in stereo; false when the mixer rejects it.
    bool decode(const std::vector<uint8_t>& bytes, Audio* out) const {
        Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        if (!c) return false;
        size_t frames = c->alen / (2 * sizeof(float));
        out->left.resize(frames);
        out->right.resize(frames);
        const float* s = reinterpret_cast<const float*>(c->abuf);
        for (size_t i = 0; i < frames; ++i) out->left[i] = s[2 * i], out->right[i] = s[2 * i + 1];
        Mix_FreeChunk(c);
        return true;
    }

    // Whether the mixer accepts the file as a music stream.
    bool loadsAsMusic(const std::vector<uint8_t>& bytes) const {
        Mix_Music* m = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        if (!m) return false;
        bool mp3 = Mix_GetMusicType(m) == MUS_MP3;
        Mix_FreeMusic(m);
        return mp3;
    }

  private:
    bool audio_ = false, open_ = false, ok_ = false;
};

}  // namespace assetgen::testing
