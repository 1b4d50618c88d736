/*
 * Turns float samples into MP3 bytes in memory through a single LAME handle. The handle is
 * configured first, then fed in chunks, flushed, asked for its info tag and closed, in that order.
 * Every early return after lame_init succeeds closes the handle and sets error, and a failure
 * during encoding can leave partial data in out.
 */
#include "audio/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>

namespace assetgen {

bool encodeMp3(const synth::Sound& sound, int kbps, std::vector<std::uint8_t>& out,
               std::string& error) {
  lame_global_flags* gf = lame_init();
  if (!gf) {
    error = "lame_init failed";
    return false;
  }
  bool stereo = sound.stereo();
  lame_set_in_samplerate(gf, synth::kRate);
  lame_set_out_samplerate(gf, synth::kRate);
  lame_set_num_channels(gf, stereo ? 2 : 1);
  lame_set_mode(gf, stereo ? JOINT_STEREO : MONO);
  lame_set_VBR(gf, vbr_off);
  lame_set_brate(gf, kbps);
  lame_set_quality(gf, 5);
  lame_set_bWriteVbrTag(gf, 1);
  lame_set_write_id3tag_automatic(gf, 0);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    error = "lame_init_params failed";
    return false;
  }
  out.clear();
  const int chunk = 8192;
  // LAME's worst case for one call is 1.25 times the samples plus 7200 bytes, here 17440.
  std::vector<unsigned char> buf(static_cast<std::size_t>(1.25 * chunk + 7200));
  std::size_t n = sound.left.size();
  for (std::size_t pos = 0; pos < n; pos += chunk) {
    int count = static_cast<int>(std::min<std::size_t>(chunk, n - pos));
    const float* l = sound.left.data() + pos;
    const float* r = stereo ? sound.right.data() + pos : l;
    int written =
        lame_encode_buffer_ieee_float(gf, l, r, count, buf.data(), static_cast<int>(buf.size()));
    if (written < 0) {
      lame_close(gf);
      error = "lame_encode_buffer failed";
      return false;
    }
    out.insert(out.end(), buf.begin(), buf.begin() + written);
  }
  int written = lame_encode_flush(gf, buf.data(), static_cast<int>(buf.size()));
  if (written > 0) out.insert(out.end(), buf.begin(), buf.begin() + written);
  // The first frame was reserved for the info tag; fill it in now.
  std::vector<unsigned char> tag(8192);
  // The tag holds totals that LAME knows only after the flush. It overwrites the reserved frame in
  // place, so the audio bytes behind it do not move.
  std::size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
  if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), tag.data(), tagSize);
  lame_close(gf);
  return true;
}

}  // namespace assetgen
