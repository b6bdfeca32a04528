#pragma once

#include "platform/Prompt.h"

#include <QList>

#include <deque>
#include <functional>
#include <variant>

// A prompt for tests: records every question and gives the answers queued
// by the test, in order. A question with no queued answer gets the default
// (OK / No / cancel) so that a test never blocks.
class ScriptedPrompt : public Prompt
{
public:
    struct Asked {
        enum Kind { Message, OpenFile, SaveFile } kind;
        MessageRequest message;
        FileDialogRequest file;
    };

    ScriptedPrompt() { installPrompt(this); }
    ~ScriptedPrompt() override { installPrompt(nullptr); }

    void answer(PromptAnswer a) { m_answers.push_back(a); }
    void chooseFile(const QString &path) { m_files.push_back(path); }
    void cancelFile() { m_files.push_back(std::nullopt); }
    // Runs when the next message is asked (for instance to check the state
    // of the program at that moment).
    void onMessage(std::function<void(const MessageRequest &)> f) { m_onMessage = std::move(f); }

    const QList<Asked> &asked() const { return m_asked; }
    QStringList messages() const;
    QString lastMessage() const;
    void clear() { m_asked.clear(); }

    PromptAnswer message(const MessageRequest &request) override;
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;

private:
    std::optional<QString> nextFile();
    std::deque<PromptAnswer> m_answers;
    std::deque<std::optional<QString>> m_files;
    std::function<void(const MessageRequest &)> m_onMessage;
    QList<Asked> m_asked;
};
