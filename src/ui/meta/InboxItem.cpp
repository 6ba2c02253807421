/*
 * Keeps a whole mail in its row, so that the getters can hand it out later, and shows sender,
 * subject and new-mail mark.
 */
#include "ui/meta/InboxItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void InboxItem::SetData(std::string sender, std::string mailSubject, std::string time, std::string body, int id,
                        std::optional<std::vector<N_Item>> attachments, int isRead) {
    senderName = std::move(sender);
    // The label is set first, because the next line may move the subject text away.
    if (subjectText) subjectText->SetText(mailSubject);
    subject = mailSubject.empty() ? std::string(NO_SUBJECT) : std::move(mailSubject);
    timestamp = std::move(time);
    content = std::move(body);
    mailID = id;
    nis = std::move(attachments);
    readStatus = isRead;
    if (senderText) senderText->SetText(senderName);
    SetIconNew(isRead);
}

// The argument's type picks the overload, with opposite results: `SetIconNew(1)` means read and
// hides the mark, while `SetIconNew(true)` shows it.
void InboxItem::SetIconNew(int isRead) { SetIconNew(isRead <= 0); }

void InboxItem::SetIconNew(bool shown) {
    if (iconNew) iconNew->SetActive(shown);
}

void InboxItem::SetSelected(bool selected) {
    if (bgActive) bgActive->SetActive(selected);
    if (bgInactive) bgInactive->SetActive(!selected);
}
