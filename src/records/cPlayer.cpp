/*
 * One tournament entrant, a row of Player keyed by tournament id and player id. LoadRow reads it
 * by position from SelectColumns. SaveFields gives the stored values, and its column list also
 * builds the prepared UPDATE. Grade display and the sort key share ChooseGrade, which picks
 * long-play, rapid-play, FIDE or the tournament's default grade by the tournament's grade type;
 * GradeOf and LetterCodeOf then turn that choice into text or numbers. Entrants can be made from a
 * master-list person or take its grades, and deleting one also removes its results.
 */
#include "records/cPlayer.h"

#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/Basic.h"
#include "records/PersonFields.h"
#include "records/RecordFields.h"
#include "records/cMaster.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"

#include <cmath>

namespace {

// The source named in the error when an update changes no row.
const QString Source = QStringLiteral("cPlayer");

// Column positions of SelectColumns().
enum Column {
    // Must stay in the order of SelectColumns(), because LoadRow reads columns by position.
    ColTId, ColPId, ColMasterId, ColPin, ColForename, ColSurname, ColCode, ColGrade, ColGLett, ColRGrade,
    ColRLett, ColELO, ColDOB, ColAge, ColClub, ColClubCode, ColClubName, ColSchool, ColGMTitle, ColScore,
    ColACount, ColNumGames, ColGPoints, ColPlace, ColWithdrawn
};

// A grade field counts when it holds a grade other than none.
bool Counts(const QString &grade)
{
    // "0" counts as no grade, so a stored zero falls through to the next choice.
    return !grade.isEmpty() && grade != QLatin1String("0");
}

// Blanks on the left up to the width; a longer text stays whole.
QString RightAligned(const QString &text, int width)
{
    // For example, "7" at width 3 becomes "  7", while "1234" at width 3 stays "1234".
    return text.size() >= width ? text : QString(width - text.size(), ' ') + text;
}

// The Unicode fraction characters ¼, ½ and ¾.
const QChar Quarter(0x00BC), Half(0x00BD), ThreeQuarters(0x00BE);

QString WithQuarterGlyphs(const QString &text, int width)
{
    // A bare fraction prints as its glyph alone, with no leading 0.
    if (text == QLatin1String("0.75"))
        return RightAligned(ThreeQuarters, width);
    if (text == QLatin1String("0.5"))
        return RightAligned(Half, width);
    if (text == QLatin1String("0.25"))
        return RightAligned(Quarter, width);
    // A figure not yet worked out shows as blanks.
    if (!Basic::IsNumeric(text))
        return QString(width, ' ');
    // The whole part is printed and a quarter fraction becomes its glyph. Any other fraction, or
    // none, gets a trailing blank so whole numbers line up with fractional ones. At width 3, "3.5"
    // becomes " 3½" and "3" becomes " 3 ".
    const double v = Basic::CDbl(text);
    const double whole = std::floor(v);
    const double fraction = v - whole;
    QString s = Basic::NumberText(whole);
    if (fraction == 0.75)
        s += ThreeQuarters;
    else if (fraction == 0.5)
        s += Half;
    else if (fraction == 0.25)
        s += Quarter;
    else
        s += ' ';
    return RightAligned(s, width);
}

}

QString cPlayer::PerformanceGrade() const
{
    // Needs a positive numeric game count and numeric points, else the text is empty. The result
    // is points per game rounded half up: 1745 points over 10 games is 174.5, which shows as 175.
    if (Basic::Val(m_games) <= 0 || !Basic::IsNumeric(m_games) || !Basic::IsNumeric(m_gPoints))
        return {};
    return Basic::NumberText(std::floor(Basic::CDbl(m_gPoints) / Basic::CDbl(m_games) + 0.5));
}

QString cPlayer::DisplayTieBreak() const
{
    return WithQuarterGlyphs(m_tieBreak, 4);
}

QString cPlayer::DisplayScore() const
{
    return DisplayScoreOf(m_score);
}

QString cPlayer::DisplayScoreOf(const QString &score)
{
    // Static so that any score text can be shown this way. A score takes three columns and a
    // tie-break takes four.
    return WithQuarterGlyphs(score, 3);
}

// Which of the entrant's grades stands for the tournament's type.
cPlayer::GradeChoice cPlayer::ChooseGrade(const std::optional<cTournament::GradeBasis> &basis) const
{
    // Returned as first built when the tournament has no basis or its type is null.
    GradeChoice c;
    if (!basis || basis->typeNull)
        return c;
    const QString &type = basis->type;
    c.defGrade = &basis->defGrade;
    // An empty type or "B" prefers long-play, "R" or "D" prefers rapid-play, and "F" prefers FIDE,
    // then long-play, then rapid-play. Each falls back to the tournament's default grade. Any
    // other type leaves the choice as first built.
    if (type.isEmpty() || type == QLatin1String("B")) {
        c.source = Counts(m_longPlay) ? GradeChoice::LongPlay
                   : Counts(m_rapidPlay) ? GradeChoice::RapidPlay
                                         : GradeChoice::Default;
    } else if (type == QLatin1String("R") || type == QLatin1String("D")) {
        c.source = Counts(m_rapidPlay) ? GradeChoice::RapidPlay
                   : Counts(m_longPlay) ? GradeChoice::LongPlay
                                        : GradeChoice::Default;
    } else if (type == QLatin1String("F")) {
        // Marks the choice international, so national grades are converted and no letter is given.
        c.international = true;
        c.source = Counts(m_fide)        ? GradeChoice::Fide
                   : Counts(m_longPlay)  ? GradeChoice::LongPlay
                   : Counts(m_rapidPlay) ? GradeChoice::RapidPlay
                                         : GradeChoice::Default;
    }
    return c;
}

QString cPlayer::GradeOf(const GradeChoice &c) const
{
    // A national grade in international terms.
    const auto inTerms = [&c](const QString &grade) {
        // A national grade of 150 shows as 150 × 8 + 600 = 1800. FIDE and default grades are
        // returned as they stand.
        return c.international ? Basic::NumberText(Basic::CDbl(grade) * 8 + 600) : grade;
    };
    switch (c.source) {
    case GradeChoice::LongPlay: return inTerms(m_longPlay);
    case GradeChoice::RapidPlay: return inTerms(m_rapidPlay);
    case GradeChoice::Fide: return m_fide;
    // Points into the basis passed to ChooseGrade, so that basis must outlive the choice.
    case GradeChoice::Default: return *c.defGrade;
    case GradeChoice::None: break;
    }
    return {};
}

QString cPlayer::LetterOf(const GradeChoice &c) const
{
    const int code = LetterCodeOf(c);
    // A code of -1 gives the empty text; any other code gives its single character.
    return code < 0 ? QString() : QString(QChar(static_cast<char16_t>(code)));
}

int cPlayer::LetterCodeOf(const GradeChoice &c) const
{
    if (c.source == GradeChoice::None || c.international)
        return -1;
    // The first character, a space for none.
    const auto letter = [](const QString &field) { return field.isEmpty() ? int(u' ') : int(field.front().unicode()); };
    switch (c.source) {
    case GradeChoice::LongPlay: return letter(m_longPlayLett);
    case GradeChoice::RapidPlay: return letter(m_rapidPlayLett);
    default: return u' ';
    }
}

QString cPlayer::DisplayGrade() const
{
    // Looks up the basis on every call, as Grade and GradeLett also do. For example, grade "95"
    // with an empty letter shows as "95 " padded to " 95 ".
    const auto basis = cTournament::GradeBasisOf(m_tournId);
    const GradeChoice c = ChooseGrade(basis);
    return RightAligned(GradeOf(c) + LetterOf(c), 4);
}

QString cPlayer::Grade() const
{
    return GradeOf(ChooseGrade(cTournament::GradeBasisOf(m_tournId)));
}

QString cPlayer::GradeLett() const
{
    return LetterOf(ChooseGrade(cTournament::GradeBasisOf(m_tournId)));
}

std::pair<double, int> cPlayer::GradeKey(const std::optional<cTournament::GradeBasis> &basis) const
{
    const GradeChoice c = ChooseGrade(basis);
    // Only an international grade is made anew; every other is a field as
    // it stands.
    if (c.international)
        return {Basic::Val(GradeOf(c)), -1};
    switch (c.source) {
    // Reads the field directly, so a long-play grade of "150" keys as 150 with its letter's
    // character code.
    case GradeChoice::LongPlay: return {Basic::Val(m_longPlay), LetterCodeOf(c)};
    case GradeChoice::RapidPlay: return {Basic::Val(m_rapidPlay), LetterCodeOf(c)};
    case GradeChoice::Default: return {Basic::Val(*c.defGrade), LetterCodeOf(c)};
    default: return {Basic::Val(GradeOf(c)), LetterCodeOf(c)};
    }
}

double cPlayer::ScoreValue() const
{
    return Basic::Val(m_score);
}

void cPlayer::AppendName(QString &to) const
{
    // Appends in place, so PlayerSortKeys builds every name in its one buffer without a string for
    // each entrant.
    PersonFields::AppendDisplayName(to, m_surname, m_forename);
}

void cPlayer::FetchSortFields() const
{
    // Prefetches the QString objects themselves. FetchSortTexts then prefetches their character
    // data, which can only be found once the objects are in, so PlayerSortKeys asks for fields
    // twice as far ahead as texts.
    for (const QString *f : {&m_tournId, &m_surname, &m_forename, &m_longPlay, &m_longPlayLett, &m_rapidPlay,
                             &m_rapidPlayLett, &m_gmTitle, &m_score})
        __builtin_prefetch(f);
}

void cPlayer::FetchSortTexts() const
{
    for (const QString *f : {&m_tournId, &m_surname, &m_forename, &m_longPlay, &m_longPlayLett, &m_gmTitle, &m_score})
        __builtin_prefetch(f->constData());
}

std::optional<QString> cPlayer::PinFromText(const QString &typed)
{
    const QString t = typed.trimmed();
    // Empty input means no pin and gives the empty text; nullopt means the typed text is rejected.
    if (t.isEmpty())
        return QString();
    if (!Basic::IsNumeric(t))
        return std::nullopt;
    const double v = Basic::CDbl(t);
    // Only whole numbers from 1 to 32767 pass: "12.0" gives "12", while "0" and "40000" give
    // nullopt.
    if (v != std::floor(v) || v < 1 || v > 32767)
        return std::nullopt;
    return QString::number(static_cast<int>(v));
}

QString cPlayer::Age() const
{
    // Shown through PersonFields::DisplayAge, which may cap it.
    return PersonFields::DisplayAge(m_age);
}

QString cPlayer::AgeGroup() const
{
    // There is no group when the age is empty or above the display limit; otherwise an age of 11
    // gives "(U12)".
    if (m_age.isEmpty() || Basic::Val(PersonFields::SettingsMaxDisplayAge()) < Basic::Val(m_age))
        return {};
    return QStringLiteral("(U") + Basic::NumberText(Basic::Val(m_age) + 1) + ')';
}

QString cPlayer::FullName() const
{
    return PersonFields::FullName(m_forename, m_surname);
}

QString cPlayer::DisplayName(bool upper) const
{
    return PersonFields::DisplayName(m_surname, m_forename, upper);
}

void cPlayer::Clear()
{
    for (QString *f : {&m_masterId, &m_tournId, &m_playerId, &m_pin, &m_forename, &m_surname, &m_bcfCode,
                       &m_longPlay, &m_longPlayLett, &m_rapidPlay, &m_rapidPlayLett, &m_fide, &m_dob, &m_age,
                       &m_club, &m_clubCode, &m_clubName, &m_school, &m_gmTitle, &m_score, &m_tieBreak,
                       &m_games, &m_gPoints, &m_place})
        f->clear();
    // The one field that is not text.
    m_withdrawn = false;
}

QString cPlayer::SelectColumns()
{
    return QStringLiteral(
        "TId, PId, MasterId, Pin, Forename, Surname, Code, Grade, GLett, RGrade, RLett, ELO, DOB, Age, Club, "
        "ClubCode, ClubName, School, GMTitle, Score, ACount, NumGames, GPoints, Place, Withdrawn");
}

void cPlayer::LoadRow(const RecordSet &row)
{
    using Basic::ValueText;
    // A null column leaves the field as Clear left it. TId and PId are read without this check.
    auto read = [&row](int column, QString &field) {
        const QVariant v = row.value(column);
        if (!v.isNull())
            field = ValueText(v);
    };
    m_tournId = ValueText(row.value(ColTId));
    m_playerId = ValueText(row.value(ColPId));
    read(ColMasterId, m_masterId);
    read(ColPin, m_pin);
    read(ColForename, m_forename);
    read(ColSurname, m_surname);
    read(ColCode, m_bcfCode);
    read(ColGrade, m_longPlay);
    read(ColGLett, m_longPlayLett);
    read(ColRGrade, m_rapidPlay);
    read(ColRLett, m_rapidPlayLett);
    read(ColELO, m_fide);
    const auto [dob, age] = PersonFields::FromRow(row.value(ColDOB), row.value(ColAge));
    m_dob = dob;
    m_age = age;
    read(ColClub, m_club);
    read(ColClubCode, m_clubCode);
    read(ColClubName, m_clubName);
    read(ColSchool, m_school);
    read(ColGMTitle, m_gmTitle);
    read(ColScore, m_score);
    read(ColACount, m_tieBreak);
    read(ColNumGames, m_games);
    read(ColGPoints, m_gPoints);
    read(ColPlace, m_place);
    const QVariant withdrawn = row.value(ColWithdrawn);
    if (!withdrawn.isNull())
        m_withdrawn = withdrawn.toLongLong() != 0;
}

void cPlayer::Load(const QString &tournId, const QString &playerId, const QString &masterId)
{
    // Clearing first means a blank tournament id, no ids or no matching row all leave an empty
    // entrant.
    Clear();
    const QString tid = tournId.trimmed();
    if (tid.isEmpty())
        return;
    QString by;
    QString id;
    // A master id takes precedence over a player id when both are given.
    if (!masterId.trimmed().isEmpty()) {
        by = QStringLiteral("MasterId");
        id = masterId.trimmed();
    } else if (!playerId.trimmed().isEmpty()) {
        by = QStringLiteral("PId");
        id = playerId.trimmed();
    } else {
        return;
    }
    RecordSet rs = gDatabase->Db().query(
        QStringLiteral("SELECT %1 FROM Player WHERE TId = ? AND %2 = ?").arg(SelectColumns(), by), {tid, id});
    if (!rs.eof())
        LoadRow(rs);
}

FieldValues cPlayer::SaveFields() const
{
    using RecordFields::NumberOrNull;
    using RecordFields::WholeOrNull;
    // An empty grade also stores an empty letter, and an empty club code also stores an empty club
    // name.
    const bool hasLongPlay = !m_longPlay.isEmpty();
    const bool hasRapidPlay = !m_rapidPlay.isEmpty();
    const bool hasClubCode = !m_clubCode.isEmpty();
    return {
        {QStringLiteral("MasterId"), WholeOrNull(m_masterId)},
        {QStringLiteral("Pin"), WholeOrNull(m_pin)},
        {QStringLiteral("Forename"), m_forename},
        {QStringLiteral("Surname"), m_surname},
        {QStringLiteral("Code"), m_bcfCode},
        {QStringLiteral("Grade"), hasLongPlay ? WholeOrNull(m_longPlay) : QVariant()},
        {QStringLiteral("GLett"), hasLongPlay ? m_longPlayLett : QString()},
        {QStringLiteral("RGrade"), hasRapidPlay ? WholeOrNull(m_rapidPlay) : QVariant()},
        {QStringLiteral("RLett"), hasRapidPlay ? m_rapidPlayLett : QString()},
        {QStringLiteral("ELO"), WholeOrNull(m_fide)},
        {QStringLiteral("DOB"), Basic::StoredDateOrNull(m_dob)},
        {QStringLiteral("Age"), WholeOrNull(m_age)},
        {QStringLiteral("Club"), m_club},
        {QStringLiteral("ClubCode"), hasClubCode ? m_clubCode : QString()},
        {QStringLiteral("ClubName"), hasClubCode ? m_clubName : QString()},
        {QStringLiteral("School"), m_school},
        {QStringLiteral("GMTitle"), m_gmTitle},
        {QStringLiteral("Score"), NumberOrNull(m_score)},
        // A whole-number column: a fractional tie-break is stored rounded.
        {QStringLiteral("ACount"), WholeOrNull(m_tieBreak)},
        {QStringLiteral("NumGames"), WholeOrNull(m_games)},
        {QStringLiteral("GPoints"), WholeOrNull(m_gPoints)},
        {QStringLiteral("Place"), WholeOrNull(m_place)},
        {QStringLiteral("Withdrawn"), m_withdrawn ? 1 : 0},
    };
}

void cPlayer::Create()
{
    // Inserts into the open tournament, taking the new id from its player list's NextPlayerId.
    cTournament &open = OpenTournament();
    const QString id = open.Players()->NextPlayerId();
    FieldValues fields = SaveFields();
    // TId and PId are put in front of SaveFields' columns.
    fields.prepend({QStringLiteral("PId"), RecordFields::WholeOrNull(id)});
    fields.prepend({QStringLiteral("TId"), RecordFields::WholeOrNull(open.TournId())});
    gDatabase->Db().insert(QStringLiteral("Player"), fields);
    // Only the player id is set here; the tournament id stays whatever the record held.
    m_playerId = id;
}

void cPlayer::Update()
{
    Statement update = PrepareUpdate();
    Update(update);
}

Statement cPlayer::PrepareUpdate()
{
    QStringList columns;
    // A blank cPlayer gives the column names in SaveFields order, the same order
    // Update(Statement&) binds its values in. So one prepared statement can serve many entrants.
    for (const auto &field : cPlayer().SaveFields())
        columns << field.first;
    return gDatabase->Db().prepareUpdate(QStringLiteral("Player"), columns, QStringLiteral("TId = ? AND PId = ?"));
}

void cPlayer::Update(Statement &update)
{
    QVariantList params;
    for (const auto &field : SaveFields())
        params << field.second;
    // The two WHERE parameters come after the field values, in TId, PId order.
    params << m_tournId << m_playerId;
    update.exec(params);
    // Uses this statement's own count, so a row that has vanished raises the error.
    RecordFields::RequireChangedRow(update.rowsAffected(), Source);
}

void cPlayer::Delete()
{
    // DeleteStored removes the rows but leaves the fields, and Clear then empties them.
    DeleteStored();
    Clear();
}

void cPlayer::DeleteStored()
{
    SqlConnection &db = gDatabase->Db();
    Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM Player WHERE TId = ? AND PId = ?"), {m_tournId, m_playerId});
    // Results in which the entrant played either colour go in the same transaction as the
    // entrant's row.
    db.exec(QStringLiteral("DELETE FROM Result WHERE TId = ? AND (White = ? OR Black = ?)"),
            {m_tournId, m_playerId, m_playerId});
    t.commit();
}

void cPlayer::UpdateGradesFromMaster(const cMaster &master)
{
    m_longPlay = master.LongPlay();
    m_longPlayLett = master.LongPlayLett();
    m_rapidPlay = master.RapidPlay();
    m_rapidPlayLett = master.RapidPlayLett();
    m_fide = master.FIDE();
    // Only the grades and rating change before the whole record is saved.
    Update();
}

void cPlayer::CreateFromMaster(const QString &tournId, const cMaster &master)
{
    SetTournId(tournId);
    // Person fields and grades come from the master. Pin, score, tie-break, games and place are
    // not set here and keep what the record held.
    m_masterId = master.MasterId();
    m_forename = master.Forename();
    m_surname = master.Surname();
    m_dob = master.DOB();
    m_club = master.Club();
    m_clubCode = master.ClubCode();
    m_clubName = master.ClubName();
    m_school = master.School();
    m_gmTitle = master.GMTitle();
    m_longPlay = master.LongPlay();
    m_longPlayLett = master.LongPlayLett();
    m_rapidPlay = master.RapidPlay();
    m_rapidPlayLett = master.RapidPlayLett();
    m_fide = master.FIDE();
    m_bcfCode = master.BCFCode();
    // The person's age itself: the shown one may be capped ("20+").
    m_age = master.StoredAge();
    Create();
}
