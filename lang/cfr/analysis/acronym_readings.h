// The table of acronyms and names a reader says otherwise than the rules
// read them, which the preprocessor reads for the tokens it writes and the
// analyser for the words that reach it without a reading.
#pragma once

#include <array>
#include <cstdint>

namespace qx::cfr {

// Acronyms a reader says otherwise than the rules read them: the Québec
// institutions said as words ("la CAQ", the party: K A K; "le CHUM", the
// hospital, not the loan "chum"; "le CIUSSS"), a program said as the
// English word it spells ("ANTLR", antler), the query language said
// "sparkle" ("SPARQL"), the statistical model said as a word ("GARCH"),
// the tab key's name said as a word ("TAB"),
// formats, protocols and machines said as words though they are short
// ("WAV", also as "wav", "WOFF", "OGG" as "Ogg", "MIME" said as English
// says it, "RAR",
// "INI", "GET", "NAT", "DEC", "ROS", Knuth's computer "MIX", said as the
// loan "mix"), the "PIN" of a
// card said as a word, not the tree, names said with the last consonant
// French words of the same spelling leave silent ("DOS", "CMOS", "BIOS", "ATLAS",
// "BLAS", "CLIPS", Apache's "AXIS"), names in
// capitals whose small letters spell a French word said otherwise (the MATE
// desktop, said as the drink it is named after, also when capitalised,
// where "mate" is the French adjective), and those whose letters are named where the rules or the
// dictionary would say a word ("UKUI", "ISBN", "IRM", "USA", "IEEE", "MIT",
// "GIS" and "QGIS", "HDMI", "HEIF", "AL", the "IO" of input and output, the
// "OS" of an operating system ("SunOS", "Robot OS"); "le CHU", not the word "chu"; "SPI", not the sail;
// "TAO", computer-aided translation, not the word "tao"), whose reading
// here is empty, as is that of the programs whose letters their users name,
// in the case the Debian texts write them ("tty", "lspci", "Fcitx", "nvi",
// "sh", the shell, not the English hush, the "cmd" of a command and the
// "idx" of an index ("amulecmd", "testidx"),
// "vi", "kde", "cgi", "ieee" (of "grub-ieee1275"), "fcgi", "cdda", "mpi", the "cli" of "azure-cli", "ui",
// "xli", "bbe", "hppa", "uhd", the "avr" of "avr-evtd", the "ec" of
// "amazon-ec2-utils", "aj" and "Aj"; the user and group numbers "uid", "gid",
// "euid", "egid", the "ID" of "set-user-ID", "ietf" in a URN, the "eol" of an
// end of line; the letters programs end their names with ("cc" of a C
// compiler, "db", "dns", "dvb", "pg", "qt", "vm"); "ip" and "ipc", "psgi",
// "uwsgi", "ncbi", "ejs", "ftdi", "csv" with French letter names, "BER", "TUT", "UA" and "iSCSI", whose i is a letter too),
// names whose capitals the text writes inside ("CLiPS" said clips, "iOS"
// with the i of English, "Cmos" as CMOS; "XFIXES" said as Xfixes, X and
// the word), and programs written in capitals that their users say as
// words ("SLURM", "TORCS"). The names of Unix signals are said "sig" and the
// rest as a programmer says it: a word ("SIGTERM", "SIGKILL"), the word it
// shortens ("SIGALRM": alarm, "SIGUSR": user, "SIGCHLD": child, "SIGPWR":
// power) or its letters ("SIGFPE", "SIGTTIN": T T in, "SIGXCPU": X CPU).
// The scheduler's constants open with "SCHED" said as a word ("SCHED_FIFO"),
// the protocol numbers' with "IPPROTO", IP named and "proto" said as a word
// ("IPPROTO_TCP").
// The error numbers are said by their letter E and the name it shortens
// ("ENOMEM": E no mem, "EINVAL": E inval, "ENOENT": E no ent), where the
// rules read one French word ("einval" with the vowel of "plein").
struct AcronymReading {
  const char* text;
  std::array<uint8_t, 14> pron;
};


// The table's entry for a word in the case it is written, else null.
const AcronymReading* FindAcronymReading(const char* text);

}  // namespace qx::cfr
