#ifndef FRAMEWORK_AUDIO_VORBIS_CHECK_H
#define FRAMEWORK_AUDIO_VORBIS_CHECK_H

#include "framework/etc/int.h"

#include <string>

namespace audio {

// What the setup headers of a track's streams may hold, counted over all its streams. When a track starts,
// libvorbis builds every codebook's decoding tables, each codebook's entries on the stack for a moment and
// all of them on the heap; it holds every stream's headers as it opens a chained file.
struct CodebookBounds {
    // Of one codebook.
    u32 entries;
    u32 dimensions;
    // Over every stream.
    u64 codebooks;
    u64 entries_total;
    // Entries times dimensions of the codebooks that hold vectors, each value a float once decoded.
    u64 values_total;
};

constexpr CodebookBounds TRACK_CODEBOOK_BOUNDS = {1 << 16, 256, 1024, 1 << 21, 1 << 22};

// Throws the reason when `bytes` is no Ogg Vorbis file the mixer can take, or its codebooks pass `bounds`;
// the loader names the file around it.
void _checkVorbis(const std::string& bytes, const CodebookBounds& bounds);

} // namespace audio

#endif
