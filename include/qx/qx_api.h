/*
 * The C interface shared by the four language libraries. Each library exports
 * every function of the list below with its language suffix appended:
 * QX_CsvParser_Init_ENG in libqx_eng, QX_CsvParser_Init_KOR in libqx_kor, ...
 *
 * Include the header of the language you link (qx/qx_eng.h, qx/qx_bre.h,
 * qx/qx_kor.h or qx/qx_cfr.h) rather than this file.
 */
#ifndef QX_API_H
#define QX_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define QX_EXPORT __attribute__((visibility("default")))
#else
#define QX_EXPORT
#endif

/* A CSV line parser (user dictionaries). Opaque to clients. */
typedef struct CsvParser CsvParser;

/*
 * Word and phone timing of a call: how many output samples (16000 a second)
 * each word and each of its phones took. The words sit in a ring of
 * `word_count` entries (600) that the synthesis fills in turn; after every
 * chunk of the extended buffer call the two cursors locate the chunk's first
 * and last sample in the ring.
 */
typedef struct SyncPhoneEntry {
  uint32_t samples;            /* samples of the phone */
  uint16_t sync_code;          /* the language's sync code of the phone */
} SyncPhoneEntry;

typedef struct SyncWordEntry {
  int16_t phone_count;         /* phone entries in use */
  SyncPhoneEntry* phones;      /* phones_per_word entries */
  uint32_t samples;            /* samples of the word */
  int32_t text_start;          /* the word in the client's text (bytes, or */
  int32_t text_end;            /*   characters with highlight type 1), end inclusive */
  int32_t sentence_start;      /* its sentence in the client's text */
  int32_t sentence_end;
  int32_t sentence_words;      /* words in the sentence */
  int32_t word_in_sentence;    /* index of the word in the sentence */
} SyncWordEntry;

/* A position in the ring: one sample of the output. */
typedef struct SyncCursor {
  int32_t sample;              /* sample position, counted from the start of the call */
  int32_t word;                /* ring entry */
  int32_t word_offset;         /* sample offset in the word */
  int32_t phone;               /* phone index in the word */
  int32_t phone_offset;        /* sample offset in the phone */
} SyncCursor;

typedef struct SyncInfo {
  SyncWordEntry* words;        /* the ring */
  int32_t word_count;          /* entries in the ring: 600 */
  int32_t phones_per_word;     /* phone entries of each word: 65 (Korean: 42) */
  int32_t write_index;         /* entry the next word of the synthesis opens */
  SyncCursor start;            /* first sample of the last chunk */
  SyncCursor end;              /* last sample of the last chunk */
} SyncInfo;

/*
 * The named marks of a call's markup ("<qxml_mark name=...>"), in text order.
 * The extended buffer call hands the call's list out after every chunk:
 * entries `first` to `last` (-1: none) are the marks that fall into that
 * chunk, with their output sample positions filled in.
 */
typedef struct MarkEntry {
  uint32_t sample_position;    /* output sample of the mark, counted from the start of the call */
  uint32_t chunk_offset;       /* samples from the start of the chunk that holds it */
  int32_t text_position;       /* in the client's text (bytes, or characters with */
                               /*   highlight type 1), -1 unknown */
  char name[512];              /* NUL-terminated, at most 511 bytes */
  uint8_t status;              /* 1 name whole, 2 empty mark, 3 name cut to 511 bytes */
} MarkEntry;

typedef struct MarkArray {
  int32_t count;               /* marks of the text */
  MarkEntry* entries;
  int32_t first;               /* first mark of the current chunk, -1 none */
  int32_t last;                /* last mark of the current chunk, -1 none */
  int32_t capacity;            /* entries allocated */
} MarkArray;

/*
 * The interface, one entry a function, each giving the return type, the name
 * without prefix or suffix, the parameter list and the argument list.
 * Expanded once per language into declarations here and into the library's
 * exported wrappers.
 */
#define QX_API_LIST(QX_ENTRY)                                                              \
  /* CSV helpers for the user-dictionary editors. */                                     \
  QX_ENTRY(CsvParser*, CsvParser_Init, (void), ())                                       \
  QX_ENTRY(int, CsvParser_Parsing, (CsvParser * parser, char* line, int mode),             \
           (parser, line, mode))                                                         \
  QX_ENTRY(int, CsvParser_GetNfields, (CsvParser * parser), (parser))                    \
  QX_ENTRY(char*, CsvParser_GetField, (CsvParser * parser, int index), (parser, index))  \
  QX_ENTRY(void, CsvParser_Exit, (CsvParser * parser), (parser))                         \
  QX_ENTRY(int, CsvParser_IsCsv, (char* buffer, int min_fields, int length),             \
           (buffer, min_fields, length))                                                 \
  QX_ENTRY(int, CsvParser_MakeCsv, (char** fields, int count, char* out, int out_size),  \
           (fields, count, out, out_size))                                               \
  /* Registry-style key text of a voice ("SOFTWARE\ZR\QX\<name>\M16"). */               \
  QX_ENTRY(char*, GetPathKey, (int speaker), (speaker))                                  \
  /* Timing records of the extended buffer call: allocate (null on failure), */          \
  /* clear, copy into a record of the same library, free. */                             \
  QX_ENTRY(SyncInfo*, AllocSyncInfo_New, (void), ())                                     \
  QX_ENTRY(void, InitSyncInfo_New, (SyncInfo * sync), (sync))                            \
  QX_ENTRY(void, CopySyncInfo_New, (SyncInfo * destination, const SyncInfo* source),     \
           (destination, source))                                                        \
  QX_ENTRY(void, FreeSyncInfo_New, (SyncInfo * sync), (sync)) \
  /* Loading and unloading voices. A speaker index at or above the voice count                 \
   * selects the default voice. The load answers 0 or a positive error code;                   \
   * the extended unload the lowest voice still loaded, the voice count when                   \
   * none is, or -7 (nothing unloaded) while calls of the voice are running.                   \
   * Loads and unloads from several threads run one after the other. */                       \
  QX_ENTRY(int, LOADTTS_EXT,                                                                   \
           (unsigned int window, int speaker, const char* root, int reserved4, int reserved5,  \
            int reserved6, int reserved7, int reserved8),                                      \
           (window, speaker, root, reserved4, reserved5, reserved6, reserved7, reserved8))     \
  QX_ENTRY(int, LOADTTS, (unsigned int window, int speaker, const char* root, int reserved),   \
           (window, speaker, root, reserved))                                                  \
  QX_ENTRY(int, UNLOADTTS_EXT, (int speaker), (speaker))                                       \
  QX_ENTRY(int, UNLOADTTS, (int speaker), (speaker))                                           \
  /* Voice settings: pitch 50-200, speed 50-400, volume 0-500 percent,                         \
   * pauses 0-65535 ms, emphasis -95..95; a negative argument keeps a setting. */              \
  QX_ENTRY(void, SetPitchSpeedVolumePause, (int pitch, int speed, int volume, int pause, int speaker), \
           (pitch, speed, volume, pause, speaker))                                             \
  QX_ENTRY(int, GetPitchSpeedVolumePause,                                                      \
           (int* pitch, int* speed, int* volume, int* pause, int speaker),                     \
           (pitch, speed, volume, pause, speaker))                                             \
  QX_ENTRY(void, SetCommaPause, (int milliseconds, int speaker), (milliseconds, speaker))      \
  QX_ENTRY(int, GetCommaPause, (int* milliseconds, int speaker), (milliseconds, speaker))      \
  QX_ENTRY(void, SetEmphasisFactor, (int factor, int speaker), (factor, speaker))              \
  QX_ENTRY(int, GetDBSize, (unsigned int* bytes, int speaker), (bytes, speaker))               \
  /* Process-wide text options; they change nothing before the first load. */                 \
  QX_ENTRY(void, SetTextTypeForHighlight, (int type), (type))                                  \
  QX_ENTRY(void, SetParenthesisCharNumber, (int n), (n))                                       \
  /* Unit-usage history (1 on, else off); only before the first load. */                      \
  QX_ENTRY(void, SetUnitSelectHistoryMode, (int on), (on))                                     \
  /* The voice table and engine information. */                                                \
  QX_ENTRY(const char*, GetSpeakerName, (int speaker), (speaker))                              \
  QX_ENTRY(int, SpeakersInfo, (int row, char* key, char* folder), (row, key, folder))          \
  QX_ENTRY(const char*, GetDefVersion, (void), ())                                             \
  QX_ENTRY(int, GetTTSInfo, (int index, int reserved, void* out, int out_size),                \
           (index, reserved, out, out_size))                                                   \
  /* Calls kept for older clients: they do nothing (QX_INIT answers -1). */                    \
  QX_ENTRY(void, SetVirtualTagMode, (void), ())                                                \
  QX_ENTRY(void, SetPhone0Pron, (void), ())                                                    \
  QX_ENTRY(void, SetDecimal0Pron, (void), ())                                                  \
  QX_ENTRY(void, DestroyWindow, (void), ())                                                    \
  QX_ENTRY(int, INIT, (void), ())                                                              \
  /* User-dictionary slots 0-1023 and the entry checks of the editors. The slots belong to   \
   * the loaded engine: the first voice load empties them and the unload of the last voice   \
   * frees them, while loads and unloads of other voices leave them as they are. A load      \
   * answers 1, -1 slot out of range, -2 slot in use, -3 nothing loaded (no dictionary in the \
   * file or buffer, or no voice loaded yet); the unload 1, -1 empty slot, -2 slot out of     \
   * range, -3 held by a running call (nothing freed). */                                      \
  QX_ENTRY(int, LOAD_UserDict_EXT, (int slot, const char* path, const char* buffer, int size), \
           (slot, path, buffer, size))                                                         \
  QX_ENTRY(int, LOAD_UserDict, (int slot, const char* path), (slot, path))                     \
  QX_ENTRY(int, UNLOAD_UserDict_EXT, (int slot), (slot))                                       \
  QX_ENTRY(int, UNLOAD_UserDict, (int slot), (slot))                                           \
  QX_ENTRY(const char*, GetDefUserDictRelativeName, (void), ())                                \
  QX_ENTRY(const char*, GetDefUserDictAbsoluteName, (void), ())                                \
  QX_ENTRY(int, GetUserDictLimit, (int index), (index))                                        \
  QX_ENTRY(int, CheckUserDict_TargetPhon, (char* text), (text))                                \
  QX_ENTRY(int, CheckUserDict_TargetNorm, (char* text), (text))                                \
  QX_ENTRY(int, CheckUserDict_SourceNorm, (const char* text), (text))                          \
  /* Synthesis. Every call names a voice, a user-dictionary slot and its own prosody: pitch,  \
   * speed and volume in percent and the pause before each sentence after the first in ms,   \
   * negative for the voice's own value; call mode 4 or 6 speaks with the voice's values.    \
   * Results: 1 done, -1 format not accepted or user-dictionary slot outside 0-1023 (an      \
   * empty slot reads with slot 0's dictionary), -2 no free call slot, -3 no text or nothing \
   * to speak (blanks, punctuation, markup alone: what QX_VerifyTTS answers -5 for), -4 empty \
   * text, -5 voice not loaded, -6 the file cannot be opened or written whole (the audio    \
   * written before the failure stays; a report or log is removed), -9 the voice's audio    \
   * came back short or undecodable (a voice file damaged since its load): the call stops   \
   * rather than speak silence.                                                               \
   * File formats: 0 raw PCM, 1 raw A-law, 2 raw mu-law, 3 raw Dialogic ADPCM, 4 WAVE PCM,    \
   * 5 WAVE 8-bit, 7 WAVE A-law, 8 WAVE mu-law, 9 AU mu-law; all 16000 Hz mono. */            \
  QX_ENTRY(int, TextToFile,                                                                    \
           (int format, const char* text, const char* path, int speaker, int pitch, int speed, \
            int volume, int pause, int user_dict, int call_mode),                              \
           (format, text, path, speaker, pitch, speed, volume, pause, user_dict, call_mode))   \
  /* A text into the client's buffer, chunk by chunk, on channel 0-1023 of the voice. Format \
   * 0 16-bit PCM (60000-byte chunks), 1 A-law, 2 mu-law (30000), 3 Dialogic ADPCM (15000);    \
   * the buffer holds one chunk. Flag < 0 answers the chunk size, 0 starts the text, 1 asks   \
   * for the next chunk, 2 or more abandons it. Results: 0 a full chunk with more to follow,  \
   * 1 the last data (or none); -2 bad channel or no call on it, -5 no buffer, -6 voice not   \
   * loaded, -7 the channel is busy with a text or another thread is in a call on it,         \
   * -8 internal overrun; else as above. */                                                    \
  QX_ENTRY(int, TextToBuffer,                                                                  \
           (int format, const char* text, void* buffer, int* length, int flag, int channel,    \
            int speaker, int pitch, int speed, int volume, int pause, int user_dict,           \
            int call_mode),                                                                    \
           (format, text, buffer, length, flag, channel, speaker, pitch, speed, volume, pause,  \
            user_dict, call_mode))                                                             \
  /* The same for formats 0-2 with the call's timing and marks after every chunk (valid      \
   * until the call ends): 0 with every chunk of data, the last included, and with a final    \
   * chunk of length 0 that reports marks after the last word; 1 (length 0) once done. */     \
  QX_ENTRY(int, TextToBufferEX,                                                                \
           (int format, const char* text, void* buffer, int* length, int flag, int channel,    \
            int speaker, SyncInfo** sync, MarkArray** marks, int pitch, int speed, int volume, \
            int pause, int user_dict, int call_mode),                                          \
           (format, text, buffer, length, flag, channel, speaker, sync, marks, pitch, speed,   \
            volume, pause, user_dict, call_mode))                                              \
  /* A text's word and phone durations into a plain-text log; the audio is not kept. Results \
   * as the file calls (-6: the log cannot be opened or written). */                           \
  QX_ENTRY(int, TextToLipSyncLog,                                                              \
           (const char* text, const char* path, int speaker, int pitch, int speed, int volume, \
            int pause, int user_dict, int call_mode),                                          \
           (text, path, speaker, pitch, speed, volume, pause, user_dict, call_mode))           \
  /* Reports of the text analysis: mode 0 does nothing (1 at once); 3 phone information,     \
   * 5 transcription, 6 and 7 the analysis log (6 also writes the audio to "test.pcm") in     \
   * every library; 10 the plain text in libqx_eng; 4 the phone information in four files    \
   * "<path>.0" to ".3" by sentence type in libqx_kor and libqx_cfr; 1 the morphemes,         \
   * 2 the sentence ends and 8 the phone information in libqx_kor. Any other mode answers    \
   * -1; else results as the file calls. */                                                    \
  QX_ENTRY(int, TextToPreprocessInfoFile,                                                      \
           (const char* text, const char* path, int report_mode, int speaker, int pitch,       \
            int speed, int volume, int pause, int user_dict, int call_mode),                   \
           (text, path, report_mode, speaker, pitch, speed, volume, pause, user_dict,          \
            call_mode))                                                                        \
  /* Speakability check: 1 speakable, -1 user-dictionary slot outside 0-1023, -2 text NULL  \
   * or no free call slot, -3 empty text, -4 voice not loaded, -5 nothing to speak. */        \
  QX_ENTRY(int, VerifyTTS, (const char* text, int speaker, int user_dict, int call_mode),      \
           (text, speaker, user_dict, call_mode))

/*
 * Calls exported with the prefix QXDTTS_ and the language suffix
 * (QXDTTS_MakeInfo_ENG): the unit-information files "<base>.bin.dtt" and
 * "<base>.asc.dtt" of a text, one record per unit instead of audio. Results as
 * QX_TextToFile's (-6: either file cannot be opened or written whole; both are
 * then removed).
 */
#define QXDTTS_API_LIST(QXDTTS_ENTRY)                                                          \
  QXDTTS_ENTRY(int, MakeInfo,                                                                  \
               (const char* text, const char* base_path, int speaker, int pitch, int speed,    \
                int volume, int pause, int user_dict, int call_mode),                          \
               (text, base_path, speaker, pitch, speed, volume, pause, user_dict, call_mode))

/*
 * Exported data, one entry a variable: type, name without prefix or suffix,
 * value. The version of the engine, 3.11.7.1, in every language library.
 */
#define QX_API_DATA_LIST(QX_DATA) \
  QX_DATA(int, gVersionFirst, 3)  \
  QX_DATA(int, gVersionSecond, 11) \
  QX_DATA(int, gVersionThird, 7)  \
  QX_DATA(int, gVersionFourth, 1)

#define QX_PASTE_(a, b, c) a##b##_##c
#define QX_NAME(name, suffix) QX_PASTE_(QX_, name, suffix)
#define QXDTTS_NAME(name, suffix) QX_PASTE_(QXDTTS_, name, suffix)

/* Declares the whole interface with one language suffix (ENG, BRE, KOR, CFR). */
#define QX_DECLARE_ONE_(ret, name, params, args) QX_EXPORT ret QX_NAME(name, QX_DECL_SUFFIX) params;
#define QX_DECLARE_DATA_ONE_(type, name, value) extern QX_EXPORT type QX_NAME(name, QX_DECL_SUFFIX);
#define QXDTTS_DECLARE_ONE_(ret, name, params, args) QX_EXPORT ret QXDTTS_NAME(name, QX_DECL_SUFFIX) params;
#define QX_DECLARE_API                                                            \
  QX_API_LIST(QX_DECLARE_ONE_) QXDTTS_API_LIST(QXDTTS_DECLARE_ONE_) \
  QX_API_DATA_LIST(QX_DECLARE_DATA_ONE_)

#ifdef __cplusplus
}
#endif

#endif /* QX_API_H */
