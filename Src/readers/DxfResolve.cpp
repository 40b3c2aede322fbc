// Binding of inserts to blocks and of entities to layers, and the classification.
#include <vector>

#include "readers/DxfReader.hpp"

namespace SimpleDxf {
namespace {

void FoldClassification(Block& block) {
  for (const auto& entity : block.entities) {
    block.anyFlat2d = block.anyFlat2d || entity->flat2d;
    block.anyHas3d = block.anyHas3d || entity->has3d;
    block.allFlat2d = block.allFlat2d && entity->flat2d;
    block.allHas3d = block.allHas3d && entity->has3d;
  }
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

void Reader::ResolveAll() {
  for (auto& [name, block] : blocks) ResolveBlock(block);
  for (const auto& entity : entities) ResolveEntity(*entity);
}

void Reader::ResolveEntity(Entity& entity) {
  if (entity.kind == KindInsert) {
    auto& insert = static_cast<Insert&>(entity);
    BindInsert(insert);
    // A reference of the drawing itself is one level more than its block.
    if (insert.block != nullptr && insert.block->depth >= MaxBlockNesting) {
      Fail("nesting deeper than " + std::to_string(MaxBlockNesting) + " blocks at a reference to block " +
           Quoted(insert.block->name));
      insert.block = nullptr;
    }
  }
  FinishEntity(entity);
}

void Reader::FinishEntity(Entity& entity) {
  entity.Classify();
  auto found = tables.layers.find(entity.layerName);
  if (found != tables.layers.end()) entity.layer = &found->second;
}

// Binds an insert whose block was resolved before; false when the block is still to be resolved.
bool Reader::BindInsert(Insert& insert) {
  auto found = blocks.find(insert.blockName);
  if (found == blocks.end()) {
    Fail("unknown reference: block " + Quoted(insert.blockName));
    return true;
  }
  Block& block = found->second;
  if (block.resolveState == 0) return false;
  if (block.resolveState == 1) {
    Fail("Circular references! block " + Quoted(block.name));
  } else {
    insert.block = &block;
  }
  return true;
}

// Depth first through the inserts with a stack of its own, so that a long chain of blocks
// costs no call depth; every block is resolved once and keeps its folded classification.
void Reader::ResolveBlock(Block& root) {
  struct Frame {
    Block* block;
    size_t next;
  };
  if (root.resolveState != 0) return;
  std::vector<Frame> stack{{&root, 0}};
  root.resolveState = 1;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    Block& block = *frame.block;
    if (frame.next == block.entities.size()) {
      FoldClassification(block);
      block.resolveState = 2;
      stack.pop_back();
      continue;
    }
    Entity& entity = *block.entities[frame.next];
    if (entity.kind == KindInsert) {
      auto& insert = static_cast<Insert&>(entity);
      if (!BindInsert(insert)) {
        Block& inner = blocks.find(insert.blockName)->second;
        inner.resolveState = 1;
        stack.push_back({&inner, 0});
        continue;
      }
      // This block is one level above the deepest block it inserts.
      if (insert.block != nullptr && insert.block->depth >= MaxBlockNesting) {
        Fail("nesting deeper than " + std::to_string(MaxBlockNesting) + " blocks at block " + Quoted(block.name));
        insert.block = nullptr;
      }
      if (insert.block != nullptr) block.depth = std::max(block.depth, insert.block->depth + 1);
    }
    FinishEntity(entity);
    ++frame.next;
  }
}

}  // namespace SimpleDxf
