// Look-ups in the hashed dictionary databases: the perfect hash, the fetch of
// a key's record from the bytes the instance keeps, and the 12-entry cache of
// the most recent keys that each channel keeps in its own record. The
// instance state is only read here, so look-ups of many channels run at once
// without a lock.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "core/dict/hash_db.h"
#include "core/dict/lookup_hash.h"

namespace {

constexpr uint32_t kScrambledBucketCount = 4096;
constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();
constexpr int32_t kUnusedNode = -1;

bool IsOpen(uint8_t instance) {
  return instance < kHashDBInstanceCount && gHashDB[instance].dbfptr != nullptr &&
         gHashDB[instance].key_checks != nullptr;
}

// The characters of a key: its length counts the terminating NUL, so a valid
// length lies between 1 and the text size.
bool KeyText(const DictString* key, std::string_view& text) {
  if (key == nullptr || key->length < 1 || key->length > kDictStringSize) return false;
  text = std::string_view(key->text, static_cast<size_t>(key->length - 1));
  return true;
}

int32_t NotFound(DictString* value) {
  value->text[0] = '\0';
  value->length = 0;
  return -1;
}

// Fetches the value of `key` (whose hash is `slot`) from the instance's kept
// bytes into `value` (200 bytes, NUL-terminated). Returns the value's length,
// or -1 when the key is not stored or the slot's record is not one (an
// offset outside the records, a key or value that does not end within the
// longest-record length): the records are checked here, not at the load.
int32_t FetchRecord(const HashDB& db, std::string_view key, uint32_t slot, char* value) {
  if (slot >= db.nkeys) return -1;
  const uint8_t* const check = db.key_checks + 2 * static_cast<size_t>(slot);
  const uint8_t first_byte = key.empty() ? 0 : static_cast<uint8_t>(key[0]);
  if (check[0] != key.size() || check[1] != first_byte) return -1;

  const uint32_t offset = db.record_offsets[slot];
  if (offset >= db.records_size) return -1;
  const size_t length = std::min(db.nMaxDictLen, db.records_size - offset);
  if (length == 0) return -1;
  const char* const record = reinterpret_cast<const char*>(db.records) + offset;
  const auto* const key_end = static_cast<const char*>(std::memchr(record, 0, length));
  if (key_end == nullptr) return -1;
  const auto key_length = static_cast<size_t>(key_end - record);
  if (std::string_view(record, key_length) != key) return -1;
  const char* const value_start = key_end + 1;
  const auto* const value_end =
      static_cast<const char*>(std::memchr(value_start, 0, length - key_length - 1));
  if (value_end == nullptr) return -1;
  const auto value_length = static_cast<size_t>(value_end - value_start);
  std::memcpy(value, value_start, value_length);
  value[value_length] = '\0';
  return static_cast<int32_t>(value_length);
}

bool NodeHoldsKey(const BCacheNode& node, std::string_view key) {
  return strnlen(node.key, kDictStringSize) == key.size() &&
         std::memcmp(node.key, key.data(), key.size()) == 0;
}

// The used node holding `key`, walking from the head to the first unused node.
BCacheNode* FindCached(const BCache& cache, std::string_view key) {
  BCacheNode* node = cache.head;
  do {
    if (node->hash == kUnusedNode) return nullptr;
    if (NodeHoldsKey(*node, key)) return node;
    node = node->next;
  } while (node != cache.head);
  return nullptr;
}

// Moves a node to just before the head and makes it the head.
void MakeHead(BCache& cache, BCacheNode* node) {
  BCacheNode* const head = cache.head;
  if (node == head) return;
  if (node != head->prev) {
    node->prev->next = node->next;
    node->next->prev = node->prev;
    node->prev = head->prev;
    node->next = head;
    head->prev->next = node;
    head->prev = node;
  }
  cache.head = node;
}

// Answers from a cache node: an empty value is not found.
int32_t AnswerFrom(const BCacheNode& node, DictString* value) {
  const size_t length = strnlen(node.value, kDictStringSize - 1);
  if (length == 0) return NotFound(value);
  std::memcpy(value->text, node.value, length);
  value->text[length] = '\0';
  value->length = static_cast<int32_t>(length);
  return 1;
}

}  // namespace

uint32_t phash(const char* key, uint32_t length, uint8_t instance) {
  if (instance >= kHashDBInstanceCount || gHashDB[instance].Tdata_hashparams == nullptr) {
    return kNoSlot;
  }
  const HashDB& db = gHashDB[instance];
  const auto* const bytes = reinterpret_cast<const uint8_t*>(key);
  // The parameters were checked when they were loaded: every b below the
  // b-size lies in the tab, and every tab value used as a scramble index lies
  // in the scramble table.
  if (db.iHashFunc_Type == kHashTypeChecksum) {
    uint32_t state[8];
    for (uint32_t& word : state) word = db.iHashSalt;
    checksum(bytes, length, state);
    const uint32_t a = state[0] & (db.iHashALen - 1);
    const uint32_t b = state[1] & (db.iHashBLen - 1);
    return a ^ db.scramble[db.tab[b]];
  }
  const uint32_t h = lookup(bytes, length, db.iHashSalt);
  if (db.iHashRange < 2) return 0;
  const uint32_t a = h >> (db.iHashLALen & 31);
  const uint32_t b = h & (db.iHashBLen - 1);
  if (db.iHashBLen >= kScrambledBucketCount) return a ^ db.scramble[db.tab[b]];
  return a ^ db.tab[b];
}

int32_t db_fetch(const DictString* key, DictString* value, BCache* cache, uint8_t instance) {
  if (value == nullptr) return -1;
  std::string_view text;
  if (!KeyText(key, text) || !IsOpen(instance)) return NotFound(value);
  const HashDB& db = gHashDB[instance];

  if (cache == nullptr) {
    const uint32_t slot = phash(text.data(), static_cast<uint32_t>(text.size()), instance);
    const int32_t length = FetchRecord(db, text, slot, value->text);
    if (length < 0) return NotFound(value);
    value->length = length;
    return 1;
  }

  if (BCacheNode* const hit = FindCached(*cache, text)) {
    MakeHead(*cache, hit);
    return AnswerFrom(*hit, value);
  }
  // A miss takes the least recently used node (or the next unused one); keys
  // that are not stored are cached too, with an empty value.
  BCacheNode* const node = cache->head->prev;
  const uint32_t slot = phash(text.data(), static_cast<uint32_t>(text.size()), instance);
  std::memcpy(node->key, text.data(), text.size());
  node->key[text.size()] = '\0';
  // A slot that reads as -1 would mark the node unused.
  node->hash = static_cast<int32_t>(slot) == kUnusedNode ? std::numeric_limits<int32_t>::max()
                                                         : static_cast<int32_t>(slot);
  if (FetchRecord(db, text, slot, node->value) < 0) node->value[0] = '\0';
  cache->head = node;
  return AnswerFrom(*node, value);
}

void init_bcache_node(BCache* cache) {
  for (int i = 0; i < kBCacheNodeCount; ++i) {
    BCacheNode& node = cache->nodes[i];
    node.hash = kUnusedNode;
    node.key = cache->keys[i];
    node.value = cache->values[i];
    node.key[0] = '\0';
    node.value[0] = '\0';
    node.next = &cache->nodes[(i + 1) % kBCacheNodeCount];
    node.prev = &cache->nodes[(i + kBCacheNodeCount - 1) % kBCacheNodeCount];
  }
  cache->head = &cache->nodes[0];
}
