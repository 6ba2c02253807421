/*
 * Switches the list area between the plain list, the list under a search field, and a not-found
 * text. The two mode setters move the list's top edge and return to visible rows. The two search
 * results only swap rows and text, leaving the field and the edge as they are, so search mode has
 * to be entered first. A part that is not set is skipped.
 */
#include "ui/meta/SocialListContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/ScreenActions.h"
#include "ui/meta/UiSocialMenu.h"

void SocialListContainer::SetListTop(float top) {
    if (!listView) return;
    // The current corner is read and written back with only y changed, so the list keeps its right
    // edge.
    glm::vec2 edge = listView->GetOffsetMax();
    edge.y = top;
    listView->SetOffsetMax(edge);
}

void SocialListContainer::SetListMode() {
    SetListTop(listTopInListMode);
    if (searchInput) searchInput->SetActive(false);
    if (notFoundLabel) notFoundLabel->GetGameObject().SetActive(false);
    if (listContainer) listContainer->GetGameObject().SetActive(true);
}

void SocialListContainer::SetSearchMode() {
    SetListTop(listTopInSearchMode);
    if (searchInput) searchInput->SetActive(true);
    // Clears the text of an earlier failed search, which would otherwise still stand when the tab
    // is entered again.
    if (notFoundLabel) notFoundLabel->GetGameObject().SetActive(false);
    if (listContainer) listContainer->GetGameObject().SetActive(true);
}

void SocialListContainer::SetSearchNotFound(const std::string& search) {
    if (notFoundLabel) {
        // The search text is the player's own typing: shown as typed.
        notFoundLabel->supportRichText = false;
        notFoundLabel->SetText(UiSocialMenu::NotFoundText(notFoundLabelKey, search));
        notFoundLabel->GetGameObject().SetActive(true);
    }
    // The rows of the previous result are hidden so that they do not appear together with the
    // not-found text.
    if (listContainer) listContainer->GetGameObject().SetActive(false);
}

void SocialListContainer::SetSearchFound() {
    if (listContainer) listContainer->GetGameObject().SetActive(true);
    if (notFoundLabel) notFoundLabel->GetGameObject().SetActive(false);
}

void SocialFriendList::AcceptFriend() { PlayScreenSound(SFX::play_button); }
void SocialFriendList::RejectFriend() { PlayScreenSound(SFX::negative_button); }
void SocialFriendList::ChatFriend() { PlayScreenSound(SFX::button); }
void SocialFriendList::RemoveFriend() { PlayScreenSound(SFX::negative_button); }
void SocialFriendList::BlackList() { PlayScreenSound(SFX::button); }
