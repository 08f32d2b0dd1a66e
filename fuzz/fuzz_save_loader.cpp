// Any bytes given as any save file: the reader either takes them or reports why, and whatever it
// takes is written and read back to the very same record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/persistence/save_records.h"
#include "game/persistence/save_text_reader.h"
#include "game/persistence/save_text_writer.h"

namespace {

template <class W>
void Check(const std::string& text) {
  W record;
  beehive::SaveReadResult r = beehive::ReadSaveText(text, record);
  if (!r.ok) {
    if (r.error.empty()) {
      std::fputs("a failed read must say why\n", stderr);
      std::abort();
    }
    if (!(record == W{})) {
      std::fputs("a failed read changed the record\n", stderr);
      std::abort();
    }
    return;
  }
  const std::string written = beehive::WriteSaveText(record);
  W again;
  beehive::SaveReadResult back = beehive::ReadSaveText(written, again);
  if (!back.ok || !back.missing.empty() || !(again == record)) {
    std::fprintf(stderr, "round trip failed: %s\n%s\n", back.error.c_str(), written.c_str());
    std::abort();
  }
  if (beehive::WriteSaveText(again) != written) {
    std::fputs("writing is not stable\n", stderr);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
#define BEEHIVE_CHECK(type, file, W, ...) Check<beehive::W>(text);
  BEEHIVE_SAVE_TABLE(BEEHIVE_CHECK)
#undef BEEHIVE_CHECK
  return 0;
}
