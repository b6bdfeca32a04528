#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the system: a number, the place it came from and a
// description. Engine errors, run-time conversion errors and the records'
// own refusals all travel as this.
class AppError : public std::runtime_error
{
public:
    AppError(int number, QString source, QString description);

    int number() const { return m_number; }
    const QString &source() const { return m_source; }
    const QString &description() const { return m_description; }

    // "number: description", as every message that shows an error gives it.
    QString numberAndText() const;

private:
    int m_number;
    QString m_source;
    QString m_description;
};

// Error numbers kept from the run time the system was first written for.
namespace ErrorNumber {
constexpr int InvalidArgument = 5;
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int InvalidUseOfNull = 94;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyExists = 58;
constexpr int PathNotFound = 76;
constexpr int PathFileAccess = 75;
constexpr int PrinterError = 482;
constexpr int DialogCancelled = 32755;
constexpr int KeyAlreadyHeld = 457;
constexpr int KeyNotHeld = 5;
constexpr int Database = 3000;   // engine errors carry 3000 + the engine's own code
constexpr int NotOurDatabase = 3343;
constexpr int DbaseFile = 3044;
}
