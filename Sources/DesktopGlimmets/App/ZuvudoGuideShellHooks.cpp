/*
 * Turns a shell event into a guide lesson recorded on the shared progress store.
 */
#include "ZuvudoGuideShellHooks.h"

#include "Characters/Zuvudo/ZuvudoGuideProgressStore.h"

namespace glimmets {

void ZuvudoGuideShellHooks::record(Event event) {
    // Any event other than settingsOpened counts as the collection lesson.
    const ZuvudoGuideEvent lesson =
        event == Event::settingsOpened ? ZuvudoGuideEvent::settingsOpened : ZuvudoGuideEvent::collectionOpened;
    ZuvudoGuideProgressStore::shared()->record(lesson);
}

}  // namespace glimmets
