#pragma once

#include "platform/Prompt.h"

class QWidget;

// The prompt the programs install: Qt message boxes and file dialogs.
class QtPrompt : public Prompt
{
public:
    PromptAnswer message(const MessageRequest &request) override;
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;

private:
    std::optional<QString> fileDialog(const FileDialogRequest &request, bool save);
};
