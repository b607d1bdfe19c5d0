/*
 * Deals hint texts like a shuffled deck. Constructing a Hint takes the front of the shared queue,
 * and Deal refills that queue first if it is empty. Deal uses up the working list as it draws,
 * then puts it back for the next round.
 */
#include "ui/menus/Hint.h"

#include "engine/core/Random.h"

const std::vector<std::string>& Hint::Texts() {
    static const std::vector<std::string> texts = {
        "你可以用锤子摧毁一些阻挡你前进的物体。",
        "有些笔记比看起来更有意义。仔细看看它们，你会发现一个隐藏的代码",
        "这所房子有隐藏的房间充满了秘密。与游戏中的元素互动将向您显示路径",
        "直射光会让飞头怪感到不适。利用这个优势",
        "你找到一扇锁着的门了吗？房子里到处都是钥匙",
        "墙上有带螺丝的盒子。也许你可以找把螺丝刀把它们打开",
        "被看见并不意味着你死了，躲开视线，赶紧躲起来！",
        "你检查过每一层楼吗？房子里到处都藏着东西",
        "关卡谜题有一个特定的顺序",
    };
    return texts;
}

std::deque<std::string> Hint::hintsQueue;
// Texts() builds its table on first call, so it is ready for this static initializer.
std::vector<std::string> Hint::randomizableHints = Hint::Texts();

void Hint::ResetDeal() {
    hintsQueue.clear();
    randomizableHints = Texts();
}

// A random permutation of the texts, drawn one by one from what is left of the list.
void Hint::Deal() {
    // Taken before the loop, since each draw shortens the list.
    const size_t n = randomizableHints.size();
    const std::vector<std::string> kept = randomizableHints;
    while (hintsQueue.size() < n) {
        const int i = engine::Random::Range(0, static_cast<int>(randomizableHints.size()));
        hintsQueue.push_back(randomizableHints[static_cast<size_t>(i)]);
        randomizableHints.erase(randomizableHints.begin() + i);
    }
    randomizableHints = kept;
}

Hint::Hint() {
    if (hintsQueue.empty()) Deal();
    _value = hintsQueue.front();
    hintsQueue.pop_front();
}
