#pragma once

#include "platform/ui/MessageBoxes.h"

#include <QList>

// Stands in for the user at every message box while it lives: records what
// would have been shown and gives the queued answers (Cancel when none is
// left for a question, Ok for an error box).
class MessageRecorder {
public:
    MessageRecorder()
    {
        m_previous = MessageBoxes::SetHandler([this](const MessageBoxes::Request& request) {
            shown.append(request);
            if (request.kind != MessageBoxes::Kind::Error && !answers.isEmpty())
                return answers.takeFirst();
            return request.kind == MessageBoxes::Kind::Error ? MessageBoxes::Answer::Ok : MessageBoxes::Answer::Cancel;
        });
    }
    ~MessageRecorder() { MessageBoxes::SetHandler(m_previous); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& request : shown)
            texts.append(request.text);
        return texts;
    }

    QList<MessageBoxes::Request> shown;
    QList<MessageBoxes::Answer> answers;

private:
    MessageBoxes::Handler m_previous;
};
