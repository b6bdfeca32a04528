/*
 * Reads, stores, creates and deletes one tournament's row in the Garvick table, keyed by TId.
 * Every field is held as text; SaveFields turns the fields into stored values: full dates, whole
 * numbers or Null, and Locked as 1 or 0. Load, Create, Update and Delete each end by setting
 * m_basisKey and calling KeepBasis. That records the row's grade basis (its type and default
 * grade) for GradeBasisOf to answer from without a query. KeepBasis also passes the basis to the
 * open tournament when that is another object with the same key. The entrant and result
 * collections are made on first request.
 */
#include "records/cTournament.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/Basic.h"
#include "platform/Prompt.h"
#include "records/RecordFields.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cResults.h"

namespace {

// The source name passed with the error raised when no tournament is open.
const QString Source = QStringLiteral("cTournament");

struct TypeName {
    const char *code;
    const char *literal;
};

// Each entry pairs the one-letter code stored in TType with the text shown for it. TTypeLiteral
// and SetTTypeLiteral search this table in opposite directions.
constexpr TypeName TypeNames[] = {
    {"B", "BCF Standard"},
    {"R", "Rapidplay"},
    {"F", "FIDE Rated"},
    {"M", "Mixed BCF/FIDE"},
    {"D", "Double Rnd Rpd"},
};

QString DefGradeText(const QVariant &stored)
{
    // A Null grade gives "0". Any other value goes through a double and Basic::CInt to
    // whole-number text, so 1500.0 gives "1500".
    return stored.isNull() ? QStringLiteral("0") : QString::number(Basic::CInt(stored.toDouble()));
}

}

cTournament &OpenTournament()
{
    // Both a missing settings object and one with no tournament give the same error.
    cTournament *open = gControl ? gControl->Tournament().get() : nullptr;
    if (!open)
        throw AppError(ErrorNumber::InvalidArgument, Source, QStringLiteral("No tournament is open."));
    return *open;
}

cTournament::cTournament() = default;
cTournament::~cTournament() = default;

std::shared_ptr<cResults> cTournament::Results()
{
    // A caller that set the results to none gets a new empty collection here, not a null pointer.
    if (!m_results)
        m_results = std::make_shared<cResults>();
    return m_results;
}

std::shared_ptr<cPlayers> cTournament::Players()
{
    if (!m_players)
        m_players = std::make_shared<cPlayers>();
    return m_players;
}

QString cTournament::TTypeLiteral() const
{
    // The match is exact and case-sensitive. "R" gives "Rapidplay", while a code that is not
    // listed, such as "X ", is returned trimmed as "X".
    for (const TypeName &t : TypeNames)
        if (m_tType == QLatin1String(t.code))
            return QString::fromLatin1(t.literal);
    return m_tType.trimmed();
}

void cTournament::SetTTypeLiteral(const QString &literal)
{
    // "Rapidplay" stores "R", but "rapidplay" matches no literal and is stored as "rapidplay", so
    // a literal round-trips only in its exact spelling.
    for (const TypeName &t : TypeNames)
        if (literal == QLatin1String(t.literal)) {
            m_tType = QString::fromLatin1(t.code);
            return;
        }
    m_tType = literal.trimmed();
}

QString cTournament::DisplayName() const
{
    if (!m_title.isEmpty() && !m_tourn.isEmpty())
        return m_title + QStringLiteral(": ") + m_tourn;
    return m_title + m_tourn;
}

void cTournament::Clear()
{
    // The grade basis and its key are left alone, so GradeBasisOf keeps answering from them until
    // the next KeepBasis.
    m_tournId.clear();
    m_title.clear();
    m_tourn.clear();
    m_tDate.clear();
    m_tEnd.clear();
    m_tType.clear();
    m_rounds.clear();
    m_currRound.clear();
    m_defGrade.clear();
    for (QString &t : m_tText)
        t.clear();
    // Locked is reset to "False" rather than emptied, so it stays in its "True"/"False" form.
    m_locked = QStringLiteral("False");
}

void cTournament::Load(const QString &key)
{
    // A blank key or a missing row leaves the record empty. A blank key returns before the basis
    // or the selected entrant is touched.
    Clear();
    const QString id = key.trimmed();
    if (id.isEmpty())
        return;
    using Basic::ValueText;
    RecordSet rs = gDatabase->Db().query(QStringLiteral("SELECT * FROM Garvick WHERE TId = ?"), {id});
    if (!rs.eof()) {
        m_tournId = ValueText(rs.value(QStringLiteral("TId")));
        // A Null column leaves its field as Clear left it, which is empty.
        auto read = [&rs](const char *column, QString &field) {
            const QVariant v = rs.value(QLatin1String(column));
            if (!v.isNull())
                field = ValueText(v);
        };
        read("Title", m_title);
        read("Tourn", m_tourn);
        m_tDate = Basic::DateTextOf(rs.value(QStringLiteral("TDate")));
        m_tEnd = Basic::DateTextOf(rs.value(QStringLiteral("TEnd")));
        read("TType", m_tType);
        read("Rounds", m_rounds);
        read("CurrRound", m_currRound);
        read("DefGrade", m_defGrade);
        for (int i = 0; i < 6; ++i)
            read(QStringLiteral("TText%1").arg(i + 1).toLatin1().constData(), m_tText[i]);
        const QVariant locked = rs.value(QStringLiteral("Locked"));
        if (!locked.isNull())
            m_locked = RecordFields::YesNoText(locked);

        // The basis comes from the raw stored values, not the fields, so a Null TType stays apart
        // from an empty one. m_basisKey must be set first, because KeepBasis matches the open
        // tournament by it.
        const QVariant type = rs.value(QStringLiteral("TType"));
        m_basisKey = m_tournId;
        KeepBasis(GradeBasis{type.isNull(), type.toString(), DefGradeText(rs.value(QStringLiteral("DefGrade")))});
    } else {
        // With no row, the key asked for is kept with no basis. An open copy for that id then
        // learns that the row is absent.
        m_basisKey = id;
        KeepBasis(std::nullopt);
    }
    // The previous tournament's selected entrant does not carry over to this one.
    m_selPlayer.reset();
}

FieldValues cTournament::SaveFields() const
{
    using RecordFields::WholeOrNull;
    // TId is not in the list: Create prepends it and Update puts it in its WHERE clause.
    FieldValues f{
        {QStringLiteral("Title"), m_title},
        {QStringLiteral("Tourn"), m_tourn},
        // The full date: a two-digit year would lose its century.
        {QStringLiteral("TDate"), Basic::StoredDateOrNull(m_tDate)},
        {QStringLiteral("TEnd"), Basic::StoredDateOrNull(m_tEnd)},
        {QStringLiteral("TType"), m_tType},
        {QStringLiteral("Rounds"), WholeOrNull(m_rounds)},
        {QStringLiteral("CurrRound"), WholeOrNull(m_currRound)},
        {QStringLiteral("DefGrade"), WholeOrNull(m_defGrade)},
    };
    for (int i = 0; i < 6; ++i)
        f.append({QStringLiteral("TText%1").arg(i + 1), m_tText[i]});
    f.append({QStringLiteral("Locked"), RecordFields::YesNo(m_locked) ? 1 : 0});
    return f;
}

cTournament::GradeBasis cTournament::BasisOfFields() const
{
    // Built from the fields as just saved, with the type never Null. DefGrade goes through the
    // same WholeOrNull that SaveFields used, so "" gives "0".
    return {false, m_tType, DefGradeText(RecordFields::WholeOrNull(m_defGrade))};
}

void cTournament::Create()
{
    SqlConnection &db = gDatabase->Db();
    const QString id = gDatabase->NextTournamentId();
    // These three are overwritten for the insert. They are put back if it throws, so a failed
    // Create leaves the record as it was.
    const QString previousRounds = m_rounds, previousRound = m_currRound, previousLocked = m_locked;
    // The organiser's number of rounds stands; none entered means five.
    if (m_rounds.isEmpty())
        m_rounds = QStringLiteral("5");
    m_currRound = QStringLiteral("1");
    m_locked = QStringLiteral("False");
    try {
        FieldValues fields = SaveFields();
        // The new key goes first, as a whole number.
        fields.prepend({QStringLiteral("TId"), Basic::CLng(id)});
        db.insert(QStringLiteral("Garvick"), fields);
    } catch (...) {
        m_rounds = previousRounds;
        m_currRound = previousRound;
        m_locked = previousLocked;
        throw;
    }
    // The key is only taken once the insert has succeeded.
    m_tournId = id;
    m_basisKey = id;
    KeepBasis(BasisOfFields());
}

void cTournament::Update()
{
    // The count is the UPDATE's own: it commits on its own, so a later
    // statement that failed would report a stored change as not made.
    SqlConnection &db = gDatabase->Db();
    // The count of rows the UPDATE changed is passed to RequireChangedRow. The basis is refreshed
    // only after that check returns.
    RecordFields::RequireChangedRow(
        db.update(QStringLiteral("Garvick"), SaveFields(), QStringLiteral("TId = ?"), {m_tournId}), Source);
    m_basisKey = m_tournId;
    KeepBasis(BasisOfFields());
}

void cTournament::Delete()
{
    SqlConnection &db = gDatabase->Db();
    {
        Transaction t(db);
        // Pairing rows and entrants go before the tournament row, all inside one transaction that
        // is committed only after the third statement.
        db.exec(QStringLiteral("DELETE FROM Result WHERE TId = ?"), {m_tournId});
        db.exec(QStringLiteral("DELETE FROM Player WHERE TId = ?"), {m_tournId});
        db.exec(QStringLiteral("DELETE FROM Garvick WHERE TId = ?"), {m_tournId});
        t.commit();
    }
    // The basis key is set from m_tournId before Clear empties it.
    m_basisKey = m_tournId;
    KeepBasis(std::nullopt);
    Clear();
}

bool cTournament::DeleteRequired()
{
    // LIMIT 1 makes this an existence check; the answer only changes the wording of the question.
    const bool hasPlayers =
        !gDatabase->Db().query(QStringLiteral("SELECT 1 FROM Player WHERE TId = ? LIMIT 1"), {m_tournId}).eof();
    QString question;
    if (hasPlayers)
        question = QStringLiteral("Players have been included in the Tournament.") + '\n';
    question += QStringLiteral("Do you  want to delete this Tournament?");
    return AskYesNo(question);
}

// The open tournament may be another object for the same row (a dialog
// editing a copy): it learns of the change too.
void cTournament::KeepBasis(std::optional<GradeBasis> basis)
{
    // Callers set m_basisKey before calling, because the open tournament is matched by it.
    m_basis = basis;
    cTournament *open = gControl ? gControl->Tournament().get() : nullptr;
    if (open && open != this && open->m_basisKey == m_basisKey) {
        open->m_basis = basis;
    }
}

std::optional<cTournament::GradeBasis> cTournament::GradeBasisOf(const QString &tournId)
{
    const cTournament *open = gControl ? gControl->Tournament().get() : nullptr;
    // A blank basis key never matches, so a tournament that was never loaded or saved cannot
    // answer for an empty id. A matching open tournament returns its cached basis even when that
    // is none, without reading the row.
    if (open && !open->m_basisKey.isEmpty() && open->m_basisKey == tournId)
        return open->m_basis;
    RecordSet rs = gDatabase->Db().query(QStringLiteral("SELECT TType, DefGrade FROM Garvick WHERE TId = ?"),
                                         {tournId});
    if (rs.eof())
        return std::nullopt;
    const QVariant type = rs.value(0);
    // A row with TType Null and DefGrade 1750 gives {true, "", "1750"}.
    return GradeBasis{type.isNull(), type.toString(), DefGradeText(rs.value(1))};
}
