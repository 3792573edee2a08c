// libFuzzer target: the four files of a hashed dictionary. The input holds
// the records, index, key-check and parameter files separated by
// kPartSeparator (missing parts are empty files); they are written to a
// temporary folder, opened as instance 0 and, when the open succeeds, looked
// up (the stored keys, absent ones and one taken from the input) with and
// without a cache before the instance is closed. Any bytes must
// give -1 from db_open or well-formed look-up results.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/dict/hash_db.h"
#include "core/runtime/language.h"
#include "fuzz/data_fixtures.h"
#include "lib/data_seal.h"
#include "support/temp_dir.h"

namespace {

void CheckValue(int32_t result, const DictString& value) {
  if (result == 1) {
    if (value.length < 0 || value.length >= kDictStringSize) std::abort();
    if (std::strlen(value.text) != static_cast<size_t>(value.length)) std::abort();
  } else if (result == -1) {
    if (value.length != 0 || value.text[0] != '\0') std::abort();
  } else {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const qx::test::TempDir folder;
  static const std::vector<std::string> keys = qx::fuzz::LookupKeys();
  const qx::HashDbFileNames& names = qx::CurrentLanguage().hash_dbs[kPronunciationHashDB];
  const char* const files[] = {names.dictionary, names.index, names.key_check, names.parameters};

  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (int part = 0; part < 4; ++part) {
    const size_t end = part == 3 ? std::string_view::npos : rest.find(qx::fuzz::kPartSeparator);
    // With its check value, as a builder writes it: the reader behind the
    // check meets the input's bytes.
    folder.Write(files[part], qx::tools::WithCheckTrailer(files[part], std::string(rest.substr(0, end))));
    rest = end == std::string_view::npos ? std::string_view{}
                                         : rest.substr(end + qx::fuzz::kPartSeparator.size());
  }

  if (db_open(folder.path().c_str(), kPronunciationHashDB) != 1) {
    const HashDB& db = gHashDB[kPronunciationHashDB];
    if (db.dbfptr != nullptr || db.hashidxfptr != nullptr || db.hashcontfptr != nullptr ||
        db.Tdata_hashparams != nullptr) {
      std::abort();  // a refused open keeps nothing open
    }
    return 0;
  }
  // Besides the fixed keys, a key from the input's last bytes (up to its last NUL).
  std::string input_key(reinterpret_cast<const char*>(data) + (size > 40 ? size - 40 : 0),
                        size > 40 ? 40 : size);
  input_key = input_key.substr(input_key.rfind('\0') == std::string::npos ? 0 : input_key.rfind('\0') + 1);
  BCache cache;
  init_bcache_node(&cache);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t k = 0; k <= keys.size(); ++k) {
      const std::string& text = k < keys.size() ? keys[k] : input_key;
      DictString key{};
      std::memcpy(key.text, text.data(), text.size());
      key.length = static_cast<int32_t>(text.size()) + 1;
      DictString value{};
      CheckValue(db_fetch(&key, &value, pass == 0 ? nullptr : &cache, kPronunciationHashDB), value);
    }
  }
  db_close(kPronunciationHashDB);
  return 0;
}
