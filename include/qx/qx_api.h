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
  QX_ENTRY(char*, GetPathKey, (int speaker), (speaker))

#define QX_PASTE_(a, b, c) a##b##_##c
#define QX_NAME(name, suffix) QX_PASTE_(QX_, name, suffix)

/* Declares the whole interface with one language suffix (ENG, BRE, KOR, CFR). */
#define QX_DECLARE_ONE_(ret, name, params, args) QX_EXPORT ret QX_NAME(name, QX_DECL_SUFFIX) params;
#define QX_DECLARE_API QX_API_LIST(QX_DECLARE_ONE_)

#ifdef __cplusplus
}
#endif

#endif /* QX_API_H */
