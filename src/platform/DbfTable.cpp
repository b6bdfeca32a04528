#include "platform/DbfTable.h"

#include "platform/AppError.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <shapefil.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

const QString Source = QStringLiteral("dBase");

// shapelib derives the file it opens from the name it is given (it swaps the
// extension for ".dbf" or ".DBF" and looks for a ".cpg" beside it), which
// misses "Players.Dbf" or a file without that extension. Its file hooks are
// replaced: they hand it exactly the file found, and leave the code page to
// us. They also read ahead in large blocks: shapelib seeks and reads once
// per row, which through stdio costs more than the rest of the row's work.
thread_local const QString *t_openPath = nullptr;
thread_local QByteArray t_lastError;

struct BlockFile {
    QFile file;
    QByteArray block;
    qint64 blockStart = 0;
    qint64 position = 0;
};

constexpr qint64 BlockSize = 256 * 1024;

BlockFile *blockFile(SAFile file) { return reinterpret_cast<BlockFile *>(file); }

SAFile openHook(const char *filename, const char *access)
{
    const size_t n = std::strlen(filename);
    const bool table = n >= 4 && (std::strcmp(filename + n - 4, ".dbf") == 0 || std::strcmp(filename + n - 4, ".DBF") == 0);
    if (!table || !t_openPath || std::strchr(access, 'w') || std::strchr(access, '+'))
        return nullptr;
    auto *f = new BlockFile;
    f->file.setFileName(*t_openPath);
    if (!f->file.open(QIODevice::ReadOnly)) {
        delete f;
        return nullptr;
    }
    return reinterpret_cast<SAFile>(f);
}

SAOffset readHook(void *buffer, SAOffset size, SAOffset count, SAFile file)
{
    BlockFile *f = blockFile(file);
    if (size == 0 || count == 0)
        return 0;
    auto *out = static_cast<char *>(buffer);
    qint64 wanted = qint64(size * count), done = 0;
    while (done < wanted) {
        const qint64 offset = f->position - f->blockStart;
        if (offset < 0 || offset >= f->block.size()) {
            if (!f->file.seek(f->position))
                break;
            f->block.resize(BlockSize);
            const qint64 got = f->file.read(f->block.data(), BlockSize);
            f->block.resize(qMax<qint64>(got, 0));
            f->blockStart = f->position;
            if (got <= 0)
                break;
            continue;
        }
        const qint64 n = qMin(wanted - done, f->block.size() - offset);
        std::memcpy(out + done, f->block.constData() + offset, size_t(n));
        done += n;
        f->position += n;
    }
    return SAOffset(done) / size;
}

SAOffset writeHook(void *, SAOffset, SAOffset, SAFile) { return 0; }

SAOffset seekHook(SAFile file, SAOffset offset, int whence)
{
    BlockFile *f = blockFile(file);
    const qint64 base = whence == SEEK_CUR ? f->position : whence == SEEK_END ? f->file.size() : 0;
    const qint64 to = base + qint64(offset);
    if (to < 0)
        return SAOffset(-1);
    f->position = to;
    return 0;
}

SAOffset tellHook(SAFile file) { return SAOffset(blockFile(file)->position); }
int flushHook(SAFile) { return 0; }

int closeHook(SAFile file)
{
    delete blockFile(file);
    return 0;
}

void errorHook(const char *message)
{
    t_lastError = message;
}

SAHooks readHooks()
{
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openHook;
    hooks.FRead = readHook;
    hooks.FWrite = writeHook;
    hooks.FSeek = seekHook;
    hooks.FTell = tellHook;
    hooks.FFlush = flushHook;
    hooks.FClose = closeHook;
    hooks.Error = errorHook;
    return hooks;
}

quint16 le16(const uchar *p) { return quint16(p[0] | (p[1] << 8)); }
quint32 le32(const uchar *p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }

// First bytes of the dBase family's files that share the 32-byte field
// descriptors: dBase II to V, FoxBase, FoxPro and Visual FoxPro, with and
// without memo files (dBase 7, 0x04, lays its header out otherwise).
bool knownVersion(uchar b)
{
    switch (b) {
    case 0x02: case 0x03: case 0x05: case 0x30: case 0x31: case 0x32:
    case 0x83: case 0x8B: case 0xCB: case 0xF5: case 0xFB:
        return true;
    default:
        return false;
    }
}

// The language driver byte of the header, as a Windows or DOS code page.
int codePageOfDriver(int driver)
{
    struct Entry { int driver; int codePage; };
    static const Entry table[] = {
        {0x01, 437}, {0x02, 850}, {0x03, 1252}, {0x04, 10000}, {0x08, 865}, {0x09, 437}, {0x0A, 850},
        {0x0B, 437}, {0x0D, 437}, {0x0E, 850}, {0x0F, 437}, {0x10, 850}, {0x11, 437}, {0x12, 850},
        {0x13, 932}, {0x14, 850}, {0x15, 437}, {0x16, 850}, {0x17, 865}, {0x18, 437}, {0x19, 437},
        {0x1A, 850}, {0x1B, 437}, {0x1C, 863}, {0x1D, 850}, {0x1F, 852}, {0x22, 852}, {0x23, 852},
        {0x24, 860}, {0x25, 850}, {0x26, 866}, {0x37, 850}, {0x40, 852}, {0x4D, 936}, {0x4E, 949},
        {0x4F, 950}, {0x50, 874}, {0x57, 1252}, {0x58, 1252}, {0x59, 1252}, {0x64, 852}, {0x65, 866},
        {0x66, 865}, {0x67, 861}, {0x6A, 737}, {0x6B, 857}, {0x6C, 863}, {0x78, 950}, {0x79, 949},
        {0x7A, 936}, {0x7B, 932}, {0x7C, 874}, {0x7D, 1255}, {0x7E, 1256}, {0x86, 737}, {0x87, 852},
        {0x88, 857}, {0xC8, 1250}, {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257},
    };
    for (const Entry &e : table)
        if (e.driver == driver)
            return e.codePage;
    return 0;
}

QString nameOfCodePage(int codePage)
{
    switch (codePage) {
    case 65001: return QStringLiteral("UTF-8");
    case 932: return QStringLiteral("Shift_JIS");
    case 936: return QStringLiteral("GBK");
    case 950: return QStringLiteral("Big5");
    case 10000: return QStringLiteral("macintosh");
    default:
        break;
    }
    if ((codePage >= 1250 && codePage <= 1258) || codePage == 874 || codePage == 949)
        return QStringLiteral("windows-%1").arg(codePage);
    return QStringLiteral("IBM%1").arg(codePage);
}

// The text of a ".cpg" file: "UTF-8", "1252", "ANSI 1251", "88591", "CP850"...
QString nameOfCpg(const QString &content)
{
    const QString t = content.trimmed().toUpper();
    if (t == QLatin1String("UTF-8") || t == QLatin1String("UTF8"))
        return QStringLiteral("UTF-8");
    static const QRegularExpression iso(QStringLiteral("^(?:ISO[-_ ]?)?8859[-_]?(\\d{1,2})$"));
    if (const auto m = iso.match(t); m.hasMatch())
        return QStringLiteral("ISO-8859-") + m.captured(1);
    static const QRegularExpression number(QStringLiteral("^(?:ANSI|OEM|CP|WINDOWS-|IBM)?\\s*(\\d+)$"));
    if (const auto m = number.match(t); m.hasMatch())
        return nameOfCodePage(m.captured(1).toInt());
    return content.trimmed();
}

bool blank(const char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] != ' ' && p[i] != '\0')
            return false;
    return true;
}

// The field's bytes without the blanks (or zero bytes) around them.
QByteArrayView trimmedBytes(const char *p, int n)
{
    int b = 0;
    while (b < n && (p[b] == ' ' || p[b] == '\0'))
        ++b;
    while (n > b && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    return QByteArrayView(p + b, n - b);
}

// A number that is the whole of `t`, read without allocating (a grading
// list holds millions of them).
template <typename T>
bool readNumber(QByteArrayView t, T *value)
{
    const char *begin = t.data();
    const char *end = begin + t.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, *value);
    return error == std::errc() && stop == end && begin != end;
}
}

QString DbfTable::findFile(const QString &folder, const QString &name)
{
    QDir dir(folder);
    if (name.isEmpty() || !dir.exists())
        return {};
    QStringList wanted{name};
    if (!name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        wanted.prepend(name + QStringLiteral(".dbf"));
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QString &w : wanted) {
        // An exact match first, so that of "club.dbf" and "CLUB.DBF" the one
        // named wins.
        for (const QFileInfo &fi : files)
            if (fi.fileName() == w)
                return fi.absoluteFilePath();
        for (const QFileInfo &fi : files)
            if (fi.fileName().compare(w, Qt::CaseInsensitive) == 0)
                return fi.absoluteFilePath();
    }
    return {};
}

DbfTable::DbfTable(const QString &folder, const QString &name)
{
    m_path = findFile(folder, name);
    if (m_path.isEmpty())
        throw AppError(ErrorNumber::DbaseFile, Source,
                       QStringLiteral("Could not find the dBase table '%1' in '%2'.").arg(name, folder));
    int languageDriver = 0;
    checkHeader(&languageDriver);

    SAHooks hooks = readHooks();
    t_openPath = &m_path;
    t_lastError.clear();
    DBFHandle handle = DBFOpenLL(QFile::encodeName(m_path).constData(), "rb", &hooks);
    t_openPath = nullptr;
    if (!handle)
        fail(QStringLiteral("it could not be opened") +
             (t_lastError.isEmpty() ? QString() : QStringLiteral(" (") + QString::fromLocal8Bit(t_lastError) + ')'));
    m_handle = handle;

    m_recordCount = DBFGetRecordCount(handle);
    int offset = 1;   // after the deletion flag
    for (int i = 0; i < DBFGetFieldCount(handle); ++i) {
        char fieldName[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(handle, i, fieldName, &width, &decimals);
        Field f;
        f.name = QString::fromLatin1(fieldName).trimmed();
        f.type = DBFGetNativeFieldType(handle, i);
        f.offset = offset;
        f.width = width;
        f.decimals = decimals;
        offset += width;
        m_byName.insert(f.name.toLower(), int(m_fields.size()));
        m_fields.append(f);
    }
    chooseCodePage(languageDriver);
}

DbfTable::~DbfTable()
{
    if (m_handle)
        DBFClose(static_cast<DBFHandle>(m_handle));
}

void DbfTable::fail(const QString &what) const
{
    throw AppError(ErrorNumber::DbaseFile, Source,
                   QStringLiteral("'%1' is not a readable dBase table: %2.").arg(QDir::toNativeSeparators(m_path), what));
}

// shapelib trusts the header; a damaged or foreign file is caught here,
// before it is handed over. A header that disagrees with itself or with the
// file would be read without complaint: a row count too low drops the rows
// after it, a header length a byte off shifts every field of every row.
void DbfTable::checkHeader(int *languageDriver)
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(ErrorNumber::DbaseFile, Source,
                       QStringLiteral("'%1' could not be opened: %2.").arg(QDir::toNativeSeparators(m_path), file.errorString()));
    const qint64 size = file.size();
    const QByteArray head = file.read(32);
    if (head.size() < 32)
        fail(QStringLiteral("the file is too short"));
    const auto *h = reinterpret_cast<const uchar *>(head.constData());
    if (!knownVersion(h[0]))
        fail(QStringLiteral("it is not a dBase file of a kind this program reads"));
    const quint32 records = le32(h + 4);
    const quint16 headerLength = le16(h + 8);
    const quint16 recordLength = le16(h + 10);
    if (headerLength < 32 + 32 || recordLength < 2)
        fail(QStringLiteral("its header is damaged"));
    if (records > quint32(INT_MAX))
        fail(QStringLiteral("its header counts %1 rows, more than a dBase table holds").arg(records));
    if (headerLength > size)
        fail(QStringLiteral("the file is cut short inside its header"));

    // The field descriptors end with a carriage return, and the rows begin
    // right after it: only Visual FoxPro keeps a 263-byte link to its
    // database container in between, and some writers pad with zero bytes.
    const QByteArray descriptors = file.read(headerLength - 32);
    int fields = 0, widths = 0, at = 0;
    for (; at + 32 <= descriptors.size() && descriptors[at] != '\r'; at += 32) {
        const char type = descriptors[at + 11];
        const int width = uchar(descriptors[at + 16]);
        if (descriptors[at] == '\0' || type < 'A' || type > 'Z' || width == 0)
            fail(QStringLiteral("field descriptor %1 is damaged").arg(fields + 1));
        widths += width;
        ++fields;
    }
    if (fields == 0)
        fail(QStringLiteral("it has no fields"));
    if (at >= descriptors.size() || descriptors[at] != '\r')
        fail(QStringLiteral("its header length (%1 bytes) does not match its %2 field descriptors").arg(headerLength).arg(fields));
    const QByteArray gap = descriptors.mid(at + 1);
    const bool foxProLink = (h[0] == 0x30 || h[0] == 0x31 || h[0] == 0x32) && gap.size() == 263;
    if (!foxProLink && gap.count('\0') != gap.size())
        fail(QStringLiteral("its header length (%1 bytes) does not match its %2 field descriptors").arg(headerLength).arg(fields));
    if (widths + 1 != recordLength)
        fail(QStringLiteral("its fields do not add up to its record length"));

    // Every row the header counts is in the file, and no more than those:
    // after them come at most end-of-file marks (or zero padding), never the
    // deletion flag that starts a row.
    const qint64 needed = qint64(headerLength) + qint64(records) * recordLength;
    if (needed > size)
        fail(QStringLiteral("the file is cut short: its header counts %1 rows of %2 bytes, but it holds %3 bytes")
                 .arg(records).arg(recordLength).arg(size));
    const qint64 trailing = size - needed;
    bool onlyMarks = trailing <= 4096;
    if (onlyMarks && trailing > 0) {
        file.seek(needed);
        const QByteArray tail = file.read(trailing);
        onlyMarks = tail.size() == trailing && tail.count('\x1a') + tail.count('\0') == tail.size();
    }
    if (!onlyMarks)
        fail(QStringLiteral("its header counts %1 rows, but the file holds %2")
                 .arg(records)
                 .arg((size - headerLength) / recordLength));
    *languageDriver = h[29];
}

// A ".cpg" file beside the table names the code page; without one the
// header's language driver does; without either the file is taken as
// Windows-1252, what the federation's tools write.
void DbfTable::chooseCodePage(int languageDriver)
{
    const QFileInfo info(m_path);
    const QString cpg = findFile(info.absolutePath(), info.completeBaseName() + QStringLiteral(".cpg"));
    QString name;
    if (!cpg.isEmpty()) {
        QFile f(cpg);
        if (f.open(QIODevice::ReadOnly))
            name = nameOfCpg(QString::fromLatin1(f.read(64)));
    }
    if (name.isEmpty()) {
        const int cp = codePageOfDriver(languageDriver);
        if (cp)
            name = nameOfCodePage(cp);
    }
    if (name.isEmpty())
        name = QStringLiteral("windows-1252");
    m_decoder = QStringDecoder(name.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!m_decoder.isValid()) {
        name = QStringLiteral("windows-1252");
        m_decoder = QStringDecoder("windows-1252", QStringConverter::Flag::Stateless);
    }
    m_codePage = name;
    m_utf8 = name.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

int DbfTable::fieldIndex(const QString &name) const
{
    return m_byName.value(name.trimmed().toLower(), -1);
}

int DbfTable::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw AppError(ErrorNumber::DbaseFile, Source,
                       QStringLiteral("The dBase table '%1' has no field '%2'.").arg(QDir::toNativeSeparators(m_path), name));
    return i;
}

bool DbfTable::next()
{
    auto *handle = static_cast<DBFHandle>(m_handle);
    while (m_row + 1 < m_recordCount) {
        ++m_row;
        t_lastError.clear();
        m_record = DBFReadTuple(handle, m_row);
        if (!m_record)
            fail(QStringLiteral("row %1 could not be read").arg(m_row + 1) +
                 (t_lastError.isEmpty() ? QString() : QStringLiteral(" (") + QString::fromLocal8Bit(t_lastError) + ')'));
        if (!DBFIsRecordDeleted(handle, m_row))
            return true;
    }
    m_row = m_recordCount;
    m_record = nullptr;
    return false;
}

QString DbfTable::text(const char *data, int size) const
{
    bool ascii = true;
    for (int i = 0; i < size && ascii; ++i)
        ascii = uchar(data[i]) < 0x80;
    if (ascii)
        return QString::fromLatin1(data, size);
    if (m_utf8)
        return QString::fromUtf8(data, size);
    return m_decoder.decode(QByteArrayView(data, size));
}

void DbfTable::badValue(const Field &field, const QByteArray &raw) const
{
    fail(QStringLiteral("row %1 holds '%2' in its %3 field %4")
             .arg(m_row + 1)
             .arg(text(raw.constData(), int(raw.size())),
                  field.type == 'D' ? QStringLiteral("date") : field.type == 'L' ? QStringLiteral("logical") : QStringLiteral("numeric"),
                  field.name));
}

bool DbfTable::asciiText(int field, QByteArrayView *text) const
{
    const Field &f = m_fields[field];
    if (!m_record || f.type != 'C')
        return false;
    const char *p = m_record + f.offset;
    int n = f.width;
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    if (n == 0)
        return false;
    for (int i = 0; i < n; ++i)
        if (uchar(p[i]) >= 0x80)
            return false;
    // The blanks QString::trimmed() takes away, in ASCII.
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    int b = 0;
    while (b < n && space(p[b]))
        ++b;
    while (n > b && space(p[n - 1]))
        --n;
    *text = QByteArrayView(p + b, n - b);
    return true;
}

bool DbfTable::number(int field, double *value) const
{
    const Field &f = m_fields[field];
    if (!m_record || (f.type != 'N' && f.type != 'F'))
        return false;
    const QByteArrayView t = trimmedBytes(m_record + f.offset, f.width);
    return !t.isEmpty() && readNumber(t, value);
}

QVariant DbfTable::value(int field) const
{
    if (!m_record)
        throw AppError(ErrorNumber::DbaseFile, Source,
                       QStringLiteral("No current row in the dBase table '%1'.").arg(QDir::toNativeSeparators(m_path)));
    const Field &f = m_fields[field];
    const char *p = m_record + f.offset;
    if (blank(p, f.width))
        return {};
    switch (f.type) {
    case 'N':
    case 'F': {
        const QByteArrayView t = trimmedBytes(p, f.width);
        if (t.startsWith('*'))   // a number too wide for its field
            return {};
        qlonglong n = 0;
        if (f.decimals == 0 && readNumber(t, &n))
            return n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : QVariant(n);
        double d = 0;
        if (!readNumber(t, &d))
            badValue(f, t.toByteArray());
        return d;
    }
    case 'D': {
        const QByteArrayView t = trimmedBytes(p, f.width);
        if (t == "00000000")
            return {};
        QDate d;
        if (t.size() == 8 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            auto digits = [&t](int from, int count) {
                int n = 0;
                for (int i = from; i < from + count; ++i)
                    n = n * 10 + (t[i] - '0');
                return n;
            };
            d = QDate(digits(0, 4), digits(4, 2), digits(6, 2));
        }
        if (!d.isValid())
            badValue(f, t.toByteArray());
        return d;
    }
    case 'L': {
        const QByteArrayView t = trimmedBytes(p, f.width);
        if (t == "?")
            return {};
        if (t.size() == 1 && QByteArrayView("TtYy").contains(t[0]))
            return true;
        if (t.size() == 1 && QByteArrayView("FfNn").contains(t[0]))
            return false;
        badValue(f, t.toByteArray());
    }
    case 'C': {
        // Character fields keep their leading blanks; the padding goes.
        int n = f.width;
        while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
            --n;
        return text(p, n);
    }
    default:
        // Memo, binary and picture fields hold references into other files
        // or raw bytes; nothing this system reads has them.
        fail(QStringLiteral("its field %1 is of type '%2', which is not read").arg(f.name, QChar::fromLatin1(f.type)));
    }
}
