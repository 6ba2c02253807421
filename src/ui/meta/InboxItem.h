#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/N_Item.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

/// One row of the mailbox's inbox: sender, subject and the new-mail mark, with the mail it
/// stands for (its attachments parsed, none once claimed).
class InboxItem : public engine::Component {
public:
    static constexpr const char* NO_SUBJECT = "No Subject";

    engine::OptRef<engine::Text> senderText, subjectText;
    engine::OptRef<engine::GameObject> iconNew, bgActive, bgInactive;
    engine::OptRef<engine::Button> button;

    int mailID = 0;
    std::string senderName, subject, timestamp, content;
    int readStatus = 0;
    std::optional<std::vector<N_Item>> nis;

    /// Stores the mail; an empty subject is kept as "No Subject" while the row shows it empty.
    void SetData(std::string senderName, std::string subject, std::string timestamp, std::string content, int mailID,
                 std::optional<std::vector<N_Item>> nis, int isRead);
    /// The new-mail mark shows for a read state of 0 or less.
    void SetIconNew(int isRead);
    void SetIconNew(bool shown);
    void SetSelected(bool selected);
    void Claimed() { nis.reset(); }
    int GetMailID() const { return mailID; }
    const std::string& GetSenderName() const { return senderName; }
    const std::string& GetSubject() const { return subject; }
    const std::string& GetTimestamp() const { return timestamp; }
    const std::string& GetContent() const { return content; }
    int GetReadStatus() const { return readStatus; }
    const std::optional<std::vector<N_Item>>& GetAttachments() const { return nis; }
};
ENGINE_FIELDS(InboxItem, senderText, subjectText, iconNew, bgActive, bgInactive, button)
