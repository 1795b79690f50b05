# The encrypted channel's key is agreed with the control-center service and never
# kept in the repository: give it at configure time (-DPELLOQUIN_CHANNEL_KEY=...) or
# in the player's data folder (service-settings.json, "channelKey"). Only the
# settings reader sees it.
set(PELLOQUIN_CHANNEL_KEY "" CACHE STRING "The 16-character key of the control-center channel (empty: none)")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/services/ServiceSettings.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "PELLOQUIN_CHANNEL_KEY=\"${PELLOQUIN_CHANNEL_KEY}\"")
