#ifndef FRAMEWORK_AUDIO_VORBIS_CHECK_H
#define FRAMEWORK_AUDIO_VORBIS_CHECK_H

#include "framework/etc/int.h"

#include <string>

namespace audio {

// What the headers of a track's streams may hold, counted over all its streams: libvorbisfile reads every
// stream's headers when it opens a chained file and keeps them while the track is loaded, and libvorbis
// builds its decoding tables from a stream's setup when that stream starts to play.
struct VorbisBounds {
    // The capture pattern "OggS" where no page begins: libogg tests each for a page, over up to 64 KB, when
    // libvorbisfile seeks to a byte before it. An encoder's data holds it once in 4 GB.
    u64 captures;
    // Of one codebook: libvorbis puts its entries on the stack for a moment as it builds its tables.
    u32 entries;
    u32 dimensions;
    // Over every stream.
    u64 codebooks;
    u64 entries_total;
    // Entries times dimensions of the codebooks that hold vectors, each value a float once decoded.
    u64 values_total;
    // Floors, residues, mappings and modes: libvorbis keeps a table of up to 3 KB for each.
    u64 setup_tables;
    // The partitions' classifications a residue's codebook can name, its partitions to the power of that
    // codebook's dimensions: libvorbis builds a decode map of that many entries for each residue.
    u64 classifications;
    // The comments, each allocated on its own, and their bytes with the vendor's.
    u64 comments;
    u64 comment_bytes;
    // The bytes of one packet, header or audio: libogg joins a packet page by page, copying what it has
    // joined again at each page, so a packet's cost grows with its square.
    u64 packet_bytes;
};

constexpr VorbisBounds TRACK_VORBIS_BOUNDS = {
    1024, 1 << 16, 256, 1024, 1 << 21, 1 << 22, 4096, 1 << 16, 4096, 4 << 20, 4 << 20,
};

// What a track that passed the check costs.
struct Vorbis {
    // The bytes libvorbisfile, libvorbis and SDL_mixer hold for it while it is loaded and plays, an upper
    // estimate; the file's own bytes, which the track keeps, are not among them.
    u64 held_bytes;
};

// Throws the reason when `bytes` is no Ogg Vorbis file the mixer can take, or its headers pass `bounds`;
// the loader names the file around it.
Vorbis _checkVorbis(const std::string& bytes, const VorbisBounds& bounds);

} // namespace audio

#endif
