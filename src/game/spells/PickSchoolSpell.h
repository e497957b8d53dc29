#pragma once
// A milestone of the tree: owning it opens the spells behind it and does nothing else.
#include "game/spells/BaseSpell.h"

class PickSchoolSpell : public BaseSpell {
public:
    void Init(const SpellDataPtr&) override {}
    void Action() override {}
    std::string GetFunctionStr(const SpellDataPtr& data) override { return data ? data->func_text : ""; }
};
