/*
 * Draws a scrollable debug list of event sequences, taking the live event system as its source and
 * falling back to the startup list when there is none. The scroll offset is static and fed back in
 * on each draw, so the view keeps its place between calls.
 */
#include "menus/debug/ZBEventSystemEditor.h"

#include <string>

#include "engine/debug/DebugGui.h"
#include "engine/serialize/Register.h"

#include "events/ZBEventSequence.h"
#include "events/ZBEventsSecuenceList.h"
#include "events/ZBEventsSystem.h"

ZB_REGISTER_COMPONENT(ZBEventSystemEditor);

using engine::DebugGui;

void ZBEventSystemEditor::EditorGUI() {
    scrollPosition = DebugGui::BeginScrollView(scrollPosition, 400.0f);
    if (ZBEventsSystem* events = ZBEventsSystem::Existing()) {
        DebugGui::Label("eventsystem: " + std::to_string(events->numRunningSequences) + " running / " +
                        std::to_string(events->runningSequences.size()) + " total");
        events->GUIDebug();
    } else if (ZBEventsSecuenceList* list = ZBEventsSecuenceList::Get()) {
        DebugGui::Label("Startup Sequences: " + std::to_string(list->sequences.size()));
        for (size_t i = 0; i < list->sequences.size(); ++i) {
            DebugGui::BeginHorizontal();
            DebugGui::Label(std::to_string(i), 20.0f);
            // An empty slot still gets its row and number, so the numbers match positions in the
            // list.
            if (ZBEventSequence* sequence = list->sequences[i].Get()) sequence->GUIDebug();
            DebugGui::EndHorizontal();
        }
    }
    DebugGui::EndScrollView();
}
