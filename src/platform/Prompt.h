#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The one way the system asks the user something: message boxes and file
// dialogs. The program installs the Qt implementation; tests install a
// scripted one and answer each question themselves.

enum class PromptIcon { None, Information, Warning, Critical, Question };
enum class PromptButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    QString title;
    QString text;
};

struct FileDialogRequest {
    QString title;
    QString filter;          // "Description|*.ext|Other|*.*" pairs, as the original control took them
    int filterIndex = 1;     // from 1
    QString defaultExt;      // without the dot
    QString initialDir;
    QString fileName;        // preset name (may be a full path)
};

class Prompt
{
public:
    virtual ~Prompt() = default;
    virtual PromptAnswer message(const MessageRequest &request) = 0;
    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest &request) = 0;
};

// The installed prompt. Without one installed every question is answered
// with its default (OK / No / cancel), so core code never blocks.
Prompt &prompt();
void installPrompt(Prompt *p);

// Short forms with the application title as the box's title.
void MsgBox(const QString &text, PromptIcon icon = PromptIcon::None);
bool AskYesNo(const QString &text);   // question icon; true on Yes
