/*
 * Hands a hint's string to its text widget, or does nothing while none is set.
 */
#include "tutorial/TutorialText.h"

#include "engine/ui/Text.h"

void TutorialText::SetTxt(const std::string& txt) {
    if (m_text) m_text->SetText(txt);
}
