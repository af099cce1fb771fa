#pragma once

// One steering rule of a pawn: its reach, view cone, share of the steering budget and force.
struct ZBBoidRules {
    float range = 0.0f;
    float rangeSq = 0.0f;
    float angle = 0.0f;     // degrees, half the view cone
    float angleDot = 0.0f;  // cos(angle): a neighbour counts when the cosine is at least this
    float influence = 0.0f;
    float strength = 0.0f;
    bool fromNavForward = false;  // the cone is measured from the navigation direction
};

// A pawn's four steering rules and the weights the steering reads, cached from its attributes.
struct ZBBoidInfo {
    ZBBoidRules separation;
    ZBBoidRules cohesion;
    ZBBoidRules alignment;
    ZBBoidRules avoidance;
    float excludeRadiusSq = 0.0f;  // the largest rangeSq: farther pawns are skipped at once
    float navInfluence = 0.0f;
    float leadership = 0.0f;
    float leadershipChangeOnIgnited = 0.0f;
};
