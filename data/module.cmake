# The level data wire format, compiled by protoc into the build tree
# (${CMAKE_BINARY_DIR}/generated/data/leveldata.pb.h).
protobuf_generate(TARGET pelloquin_game LANGUAGE cpp
  PROTOS ${CMAKE_SOURCE_DIR}/data/leveldata.proto
  PROTOC_OUT_DIR ${CMAKE_BINARY_DIR}/generated)
