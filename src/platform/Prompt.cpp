/*
 * Keeps the single prompt that every question goes to. Until installPrompt puts another in place,
 * a built-in prompt answers at once without showing anything. installPrompt(nullptr) puts the
 * built-in one back. MsgBox and AskYesNo send a message with the application title.
 */
#include "platform/Prompt.h"

#include "platform/AppInfo.h"

namespace {

class DefaultPrompt : public Prompt
{
public:
    PromptAnswer message(const MessageRequest &request) override
    {
        // With YesNo or YesNoCancel buttons the answer is No, so AskYesNo returns false.
        switch (request.buttons) {
        case PromptButtons::Ok:
            return PromptAnswer::Ok;
        case PromptButtons::OkCancel:
            return PromptAnswer::Cancel;
        default:
            return PromptAnswer::No;
        }
    }
    std::optional<QString> openFile(const FileDialogRequest &) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileDialogRequest &) override { return std::nullopt; }
};

DefaultPrompt g_default;
Prompt *g_prompt = &g_default;

}

Prompt &prompt() { return *g_prompt; }

void installPrompt(Prompt *p) { g_prompt = p ? p : &g_default; }

void MsgBox(const QString &text, PromptIcon icon)
{
    prompt().message({icon, PromptButtons::Ok, AppInfo::Title, text});
}

bool AskYesNo(const QString &text)
{
    return prompt().message({PromptIcon::Question, PromptButtons::YesNo, AppInfo::Title, text})
        == PromptAnswer::Yes;
}
