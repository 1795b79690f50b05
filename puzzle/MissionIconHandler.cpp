/*
 * Registers the mission icon with the engine, exposing its sprite field and its DoDataExchange
 * message.
 */
#include "puzzle/MissionIconHandler.h"

ENGINE_REGISTER(MissionIconHandler, engine::Behaviour, "MissionIconHandler")

void MissionIconHandler::Reflect(engine::TypeBuilder<MissionIconHandler>& t) {
    t.Field("sprite", &MissionIconHandler::sprite).Message("DoDataExchange", &MissionIconHandler::DoDataExchange);
}
