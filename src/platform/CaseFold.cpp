#include "platform/CaseFold.h"

#include <QChar>
#include <QList>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace CaseFold {

namespace {

char32_t fold(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

// One code point from UTF-8, the engine's own text; a malformed byte stands
// for itself so that matching never fails on damaged text.
char32_t nextCodePoint(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    int more = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) {
        more = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        more = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        more = 3;
        c = b & 0x07;
    } else {
        return b;
    }
    const unsigned char *start = p;
    for (int i = 0; i < more; ++i) {
        if (p == end || (*p & 0xC0) != 0x80) {
            p = start;
            return b;
        }
        c = (c << 6) | (*p++ & 0x3F);
    }
    return c;
}

void foldUtf8(const unsigned char *p, int bytes, std::u32string &out)
{
    out.clear();
    const unsigned char *end = p + bytes;
    while (p < end)
        out.push_back(fold(nextCodePoint(p, end)));
}

void foldText(const QString &text, std::u32string &out)
{
    out.clear();
    for (const char32_t c : text.toUcs4())
        out.push_back(fold(c));
}

// A compiled pattern: folded code points, with the two wildcards below.
constexpr char32_t AnyRun = 0xFFFFFFFF;
constexpr char32_t AnyOne = 0xFFFFFFFE;
constexpr char32_t Nothing = 0xFFFFFFFD;   // matches no character
using Pattern = std::u32string;

Pattern compile(const std::u32string &folded, char32_t escape, bool hasEscape)
{
    Pattern p;
    for (size_t i = 0; i < folded.size(); ++i) {
        const char32_t c = folded[i];
        if (hasEscape && c == escape) {
            if (++i < folded.size())
                p.push_back(folded[i]);
            else
                p.push_back(Nothing);   // a trailing escape matches no text, as the engine's own
        } else if (c == '%') {
            if (p.empty() || p.back() != AnyRun)
                p.push_back(AnyRun);
        } else if (c == '_') {
            p.push_back(AnyOne);
        } else {
            p.push_back(c);
        }
    }
    return p;
}

// Wildcard match with one remembered "%": the last run is widened one
// character at a time, which is enough for any number of runs. The text is
// read straight from its UTF-8, a code point at a time, so a name that
// differs in its first letter costs one comparison.
struct Utf8Text {
    const unsigned char *p;
    const unsigned char *end;
    bool done() const { return p >= end; }
    char32_t next() { return fold(nextCodePoint(p, end)); }
};

bool matches(const Pattern &pattern, Utf8Text text)
{
    size_t pi = 0, star = Pattern::npos;
    Utf8Text starText = text;
    while (!text.done()) {
        if (pi < pattern.size() && pattern[pi] == AnyRun) {
            star = pi++;
            starText = text;
            continue;
        }
        Utf8Text after = text;
        const char32_t c = after.next();
        if (pi < pattern.size() && (pattern[pi] == AnyOne || pattern[pi] == c)) {
            ++pi;
            text = after;
        } else if (star != Pattern::npos) {
            pi = star + 1;
            starText.next();
            text = starText;
        } else {
            return false;
        }
    }
    while (pi < pattern.size() && pattern[pi] == AnyRun)
        ++pi;
    return pi == pattern.size();
}

bool matches(const Pattern &pattern, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.constData());
    return matches(pattern, Utf8Text{p, p + utf8.size()});
}

int compareFolded(const std::u32string &a, const std::u32string &b)
{
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return;   // a Null operand gives Null, as the engine's LIKE
    char32_t escape = 0;
    const bool hasEscape = argc == 3;
    if (hasEscape) {
        const auto *e = sqlite3_value_text(argv[2]);
        const int bytes = sqlite3_value_bytes(argv[2]);
        const unsigned char *p = e, *end = e + bytes;
        if (bytes > 0)
            escape = fold(nextCodePoint(p, end));
        if (bytes == 0 || p != end) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    // The pattern is the same for every row of a query: compiled once and
    // kept with the statement.
    auto *pattern = static_cast<Pattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        std::u32string folded;
        foldUtf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), folded);
        pattern = new Pattern(compile(folded, escape, hasEscape));
        sqlite3_set_auxdata(ctx, 0, pattern, [](void *p) { delete static_cast<Pattern *>(p); });
        pattern = static_cast<Pattern *>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    const unsigned char *text = sqlite3_value_text(argv[1]);
    sqlite3_result_int(ctx, matches(*pattern, Utf8Text{text, text + sqlite3_value_bytes(argv[1])}) ? 1 : 0);
}

// A letter with its accents taken off, as far as the character tables
// decompose it; a few letters whose stroke the tables keep are listed.
char32_t plainLetter(char32_t c)
{
    for (int depth = 0; c >= 0x80 && depth < 4; ++depth) {
        const QString d = QChar::decomposition(c);
        if (d.isEmpty())
            break;
        c = d.size() > 1 && d[0].isHighSurrogate() ? QChar::surrogateToUcs4(d[0], d[1]) : d[0].unicode();
    }
    switch (c) {
    case 0x00D8: case 0x00F8: return 'O';   // Ø
    case 0x0110: case 0x0111: return 'D';   // Đ
    case 0x0126: case 0x0127: return 'H';   // Ħ
    case 0x0131: return 'I';                // dotless i
    case 0x0141: case 0x0142: return 'L';   // Ł
    case 0x0166: case 0x0167: return 'T';   // Ŧ
    default: break;
    }
    if (c >= 'a' && c <= 'z')
        return c - 32;
    return c >= 'A' && c <= 'Z' ? c : 0;
}

char32_t plainInitial(const unsigned char *text, int bytes)
{
    if (bytes <= 0)
        return 0;
    const unsigned char *p = text;
    return plainLetter(nextCodePoint(p, text + bytes));
}

void initialFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const char letter = char(plainInitial(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0])));
    sqlite3_result_text(ctx, &letter, letter ? 1 : 0, SQLITE_TRANSIENT);
}

int collate(void *, int aBytes, const void *a, int bBytes, const void *b)
{
    thread_local std::u32string x, y;
    foldUtf8(static_cast<const unsigned char *>(a), aBytes, x);
    foldUtf8(static_cast<const unsigned char *>(b), bBytes, y);
    return compareFolded(x, y);
}

}

bool Like(const QString &pattern, const QString &text, QChar escape)
{
    std::u32string p;
    foldText(pattern, p);
    return matches(compile(p, fold(escape.unicode()), !escape.isNull()), text);
}

QString PlainInitial(const QString &text)
{
    if (text.isEmpty())
        return {};
    const char32_t first =
        text.size() > 1 && text[0].isHighSurrogate() ? QChar::surrogateToUcs4(text[0], text[1]) : text[0].unicode();
    const char32_t letter = plainLetter(first);
    return letter ? QString(QChar(letter)) : QString();
}

int Compare(const QString &a, const QString &b)
{
    std::u32string x, y;
    foldText(a, x);
    foldText(b, y);
    return compareFolded(x, y);
}

int Register(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation_v2(db, Collation, SQLITE_UTF8, nullptr, collate, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, InitialFunction, 1, flags, nullptr, initialFunction, nullptr, nullptr,
                                        nullptr);
    return rc;
}

}
