/*
 * Records each question in m_asked, then answers from the queues the test filled. Messages take
 * the next queued PromptAnswer, and file dialogs take the next queued path or cancel. An empty
 * queue falls back to the built-in prompt's defaults.
 */
#include "platform/ScriptedPrompt.h"

QStringList ScriptedPrompt::messages() const
{
    QStringList list;
    for (const Asked &a : m_asked)
        if (a.kind == Asked::Message)
            list << a.message.text;
    return list;
}

QString ScriptedPrompt::lastMessage() const
{
    const QStringList list = messages();
    return list.isEmpty() ? QString() : list.last();
}

PromptAnswer ScriptedPrompt::message(const MessageRequest &request)
{
    m_asked.append({Asked::Message, request, {}});
    // The hook runs after the question is recorded, so asked() already shows it.
    if (m_onMessage)
        m_onMessage(request);
    // A queued answer is returned whatever the buttons, even Yes to an Ok box.
    if (!m_answers.empty()) {
        const PromptAnswer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    switch (request.buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::OkCancel:
        return PromptAnswer::Cancel;
    default:
        return PromptAnswer::No;
    }
}

std::optional<QString> ScriptedPrompt::nextFile()
{
    if (m_files.empty())
        return std::nullopt;
    // A queued cancel comes back as an empty optional, the same as an empty queue.
    std::optional<QString> f = std::move(m_files.front());
    m_files.pop_front();
    return f;
}

std::optional<QString> ScriptedPrompt::openFile(const FileDialogRequest &request)
{
    m_asked.append({Asked::OpenFile, {}, request});
    return nextFile();
}

std::optional<QString> ScriptedPrompt::saveFile(const FileDialogRequest &request)
{
    m_asked.append({Asked::SaveFile, {}, request});
    return nextFile();
}
